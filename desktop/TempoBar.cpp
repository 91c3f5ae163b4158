/*
 * Passes input from a horizontal Qt scroll bar to the core's bar and brings the core's position
 * back to the widget. Keys go to the model as steps, while a click changes the Qt value first and
 * the valueChanged handler hands that on. The model has the last word on the position, and
 * showPosition reads it back.
 */
#include "desktop/TempoBar.h"

#include "platform/Controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

TempoBar::TempoBar(TScrollBar& model, QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent), model(model) {
    setFocusPolicy(Qt::StrongFocus);
    // Range and position are set before the connection below, so building the widget moves nothing
    // in the model.
    setRange(model.Min(), model.Max());
    setSingleStep(model.SmallChange);
    setPageStep(model.LargeChange);
    setValue(model.Position());
    model.OnMoved = [this] { showPosition(); };
    connect(this, &QScrollBar::valueChanged, this, [this](int value) {
        this->model.setPosition(value);
        showPosition(); // the core may have clamped it
    });
}

TempoBar::~TempoBar() {
    // The callback captures this widget, so the model must outlive the widget and lose the
    // callback here.
    model.OnMoved = nullptr;
}

void TempoBar::showPosition() {
    // Without the block, setValue would fire valueChanged and send the position back to the model.
    const QSignalBlocker quiet(this);
    setValue(model.Position());
}

void TempoBar::keyPressEvent(QKeyEvent* event) {
    using Step = TScrollBar::Step;
    Step step;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        step = Step::LineLess;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        step = Step::LineMore;
        break;
    case Qt::Key_PageUp:
        step = Step::PageLess;
        break;
    case Qt::Key_PageDown:
        step = Step::PageMore;
        break;
    case Qt::Key_Home:
        step = Step::ToMin;
        break;
    case Qt::Key_End:
        step = Step::ToMax;
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    model.step(step);
    event->accept();
}

void TempoBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        // Qt sees the same click without Shift; the accepted flag is copied back because the
        // caller only looks at the original event.
        QMouseEvent plain(event->type(), event->position(), event->scenePosition(),
                          event->globalPosition(), event->button(), event->buttons(),
                          event->modifiers() & ~Qt::ShiftModifier, event->pointingDevice());
        QScrollBar::mousePressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    QScrollBar::mousePressEvent(event);
}
