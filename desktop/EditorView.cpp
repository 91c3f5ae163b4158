#include "desktop/EditorView.h"

#include "desktop/GlyphPainter.h"
#include "platform/Glyphs.h"
#include "platform/Memo.h"
#include "platform/Sanitize.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

EditorView::EditorView(TMemo& model, QWidget* parent) : QFrame(parent), model(model) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setLineWidth(TMemo::border);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled);
}

size_t EditorView::rowsInView() const {
    const int height = contentsRect().height() - 2 * TMemo::margin;
    return static_cast<size_t>(std::max(1, height / glyphs::lineHeight));
}

void EditorView::refresh() {
    if (model.revision() != shownRevision) changed();
}

void EditorView::changed() {
    topRow = model.topRowShowingCaret(topRow, rowsInView());
    update();
}

void EditorView::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    const QRect area = contentsRect();
    QImage text(area.size(), QImage::Format_RGB32);
    text.fill(Qt::white);
    const size_t rows = rowsInView() + 1;
    for (size_t i = 0; i < rows; ++i) {
        const size_t row = topRow + i;
        drawGlyphs(text, TMemo::margin, TMemo::margin + int(i) * glyphs::lineHeight, model.row(row),
                   0xFF000000);
    }
    QPainter painter(this);
    painter.drawImage(area.topLeft(), text);
    shownRevision = model.revision();
}

void EditorView::keyPressEvent(QKeyEvent* event) {
    using Move = EditorModel::Move;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        model.move(Move::Left, shift);
        break;
    case Qt::Key_Right:
        model.move(Move::Right, shift);
        break;
    case Qt::Key_Up:
        model.move(Move::Up, shift);
        break;
    case Qt::Key_Down:
        model.move(Move::Down, shift);
        break;
    case Qt::Key_Backspace:
        model.backspace();
        break;
    case Qt::Key_Delete:
        model.deleteForward();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        model.insertLineBreak();
        break;
    default: {
        const QString typed = event->text();
        if (typed.isEmpty() || !typed.front().isPrint()) {
            QFrame::keyPressEvent(event);
            return;
        }
        const std::u32string codePoints = typed.toStdU32String();
        model.type(sanitizeToCp1252(codePoints));
    }
    }
    changed();
}

void EditorView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint() - contentsRect().topLeft();
    const int row = (at.y() - TMemo::margin) / glyphs::lineHeight;
    model.setCaret(model.positionAt(topRow + size_t(std::max(0, row)), at.x() - TMemo::margin),
                   event->modifiers() & Qt::ShiftModifier);
    setFocus(Qt::MouseFocusReason);
    changed();
}

bool EditorView::focusNextPrevChild(bool next) {
    return QFrame::focusNextPrevChild(next);
}
