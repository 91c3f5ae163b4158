/*
 * Paints the image control's current picture and folds bursts of changes into one repaint per
 * display frame. The first change arms a one-shot timer; those that follow before it fires need
 * nothing more, since painting fetches the picture afresh.
 */
#include "desktop/StageView.h"

#include "desktop/QtBitmap.h"
#include "platform/Controls.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

StageView::StageView(TImage& image, QWidget* parent) : QWidget(parent), image(image) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    sinceStart.start();
    image.OnChange = [this] { changed(); };
}

StageView::~StageView() {
    image.OnChange = nullptr;
}

int StageView::frameIntervalMs() const {
    const qreal hz = screen() ? screen()->refreshRate() : 0;
    // 60 Hz gives 16 ms and 240 Hz gives 4. Without a screen or a usable rate it is 16.
    return hz >= 1 ? std::max(1, static_cast<int>(std::floor(1000.0 / hz))) : 16;
}

void StageView::changed() {
    if (scheduled) return;
    scheduled = true;
    // With 16 ms frames and a paint at 1000, a change at 1005 waits 11 ms and one at 1030 waits
    // none.
    const qint64 wait =
        std::max<qint64>(0, lastPresentMs + frameIntervalMs() - sinceStart.elapsed());
    QTimer::singleShot(static_cast<int>(wait), Qt::PreciseTimer, this, [this] {
        scheduled = false;
        update();
    });
}

void StageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const Bitmap* picture = image.Picture();
    if (!picture) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    lastPresentMs = sinceStart.elapsed();
    ++presented;
    // On a dense screen each stage pixel covers whole device pixels; no
    // smoothing, so the stage stays crisp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QImage shown = wrapBitmap(*picture);
    painter.drawImage(QRect(QPoint(0, 0), shown.size()), shown);
}
