/*
 * Turns key and mouse presses on the bar into the base class's own slider actions, so range limits
 * and signals stay its business. Whatever is not singled out here is handed on to QScrollBar.
 */
#include "platform/ScrollBar.h"

#include <QKeyEvent>
#include <QMouseEvent>

TScrollBar::TScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void TScrollBar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        triggerAction(SliderToMinimum);
        break;
    case Qt::Key_End:
        triggerAction(SliderToMaximum);
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    // Stops the key from travelling on to the parent widget. The default branch returns earlier,
    // because there the base class has decided this itself.
    event->accept();
}

void TScrollBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        // In some styles Qt takes a Shift+click as a jump to the clicked spot, so the base class
        // gets a copy with the Shift bit cleared and other modifiers kept.
        QMouseEvent plain(event->type(), event->position(), event->scenePosition(),
                          event->globalPosition(), event->button(), event->buttons(),
                          event->modifiers() & ~Qt::ShiftModifier, event->pointingDevice());
        QScrollBar::mousePressEvent(&plain);
        // The base class marked the copy, while Qt looks at the original.
        event->setAccepted(plain.isAccepted());
        return;
    }
    QScrollBar::mousePressEvent(event);
}
