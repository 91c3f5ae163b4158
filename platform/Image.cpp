#include "platform/Image.h"

#include "desktop/QtBitmap.h"

#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TCanvas& TImage::Canvas() {
    if (!canvas) canvas = std::make_unique<TCanvas>(width(), height());
    return *canvas;
}

void TImage::paintEvent(QPaintEvent*) {
    if (!canvas) return;
    QPainter painter(this);
    // On a high-density screen the logical pixels scale by whole device
    // pixels; no smoothing, so the stage stays crisp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const Bitmap& picture = canvas->bitmap();
    painter.drawImage(QRect(0, 0, picture.width(), picture.height()), wrapBitmap(picture));
}
