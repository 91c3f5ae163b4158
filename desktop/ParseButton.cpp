/*
 * Draws a push button by hand: the style paints the face and the focus frame, the core's glyphs
 * give the caption, and the model gives caption and size. Mouse, Space and Enter all end in
 * QAbstractButton's clicked signal, which the owner connects to the model.
 */
#include "desktop/ParseButton.h"

#include "desktop/GlyphPainter.h"
#include "desktop/QtText.h"
#include "platform/Controls.h"
#include "platform/Glyphs.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

ParseButton::ParseButton(const TButton& model, QWidget* parent)
    : QAbstractButton(parent), model(model) {
    setFocusPolicy(Qt::StrongFocus);
    // Screen readers and Qt's own name for the button; Qt never draws it.
    setText(cp1252ToUnicode(model.Caption()));
}

QSize ParseButton::sizeHint() const {
    return {model.Width, model.Height};
}

void ParseButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.features = QStyleOptionButton::AutoDefaultButton;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    else
        option.state |= QStyle::State_Raised;
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const std::string& caption = model.Caption();
    const QRect inside = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const int textWidth = static_cast<int>(glyphs::textWidth(caption));
    // Centred with whole pixels: 75 wide inside and 30 of text give (75 - 30) / 2 = 22, so the odd
    // pixel falls to the right.
    int left = inside.x() + (inside.width() - textWidth) / 2;
    int top = inside.y() + (inside.height() - glyphs::lineHeight) / 2;
    if (isDown()) {
        left += style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this);
        top += style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this);
    }
    // The caption's pixels at device scale 1, drawn over the face as an overlay.
    QImage text(glyphs::textWidth(caption) + 2, glyphs::lineHeight, QImage::Format_ARGB32);
    // A QImage made from a size holds undefined pixels, so it must be cleared before the glyphs go
    // on.
    text.fill(Qt::transparent);
    drawGlyphs(text, 0, 0, caption, palette().buttonText().color().rgba());
    painter.drawImage(left, top, text);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void ParseButton::keyPressEvent(QKeyEvent* event) {
    // Key repeats are left out, so holding Enter down clicks once and does not press again and
    // again.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
