#include "desktop/ReportBox.h"

#include "desktop/QtText.h"
#include "platform/Application.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>

ReportBox::ReportBox() {
    Application().OnReportWaiting = [this] {
        // Queued: never inside the failing handler, whose clock Qt would not
        // deliver again while the box is open.
        QTimer::singleShot(0, this, [this] { showNext(); });
    };
    qApp->installEventFilter(this);
}

ReportBox::~ReportBox() {
    Application().OnReportWaiting = nullptr;
    if (open) {
        open->disconnect(this);
        delete open;
        closed();
    }
}

bool ReportBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto* widget = qobject_cast<QWidget*>(watched)) pressed = widget;
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
        if (watched == pressed) pressed = nullptr;
    }
    return false;
}

void ReportBox::cancelPress() {
    // The implicit grab of a held button is no mouse grab Qt could release,
    // and once the window is disabled the real release is dropped: a held
    // tempo-bar arrow would keep stepping. A release outside the widget ends
    // the press without clicking anything.
    QPointer<QWidget> widget = pressed;
    pressed = nullptr;
    if (!widget) return;
    const QPointF outside(-1, -1);
    QMouseEvent release(QEvent::MouseButtonRelease, outside, widget->mapToGlobal(outside),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
    if (widget) {
        QMouseEvent middle(QEvent::MouseButtonRelease, outside, widget->mapToGlobal(outside),
                           Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &middle);
    }
}

void ReportBox::showNext() {
    if (open) return;
    const std::optional<Failure> failure = Application().reports.openNext();
    if (!failure) return;
    cancelPress();
    previouslyActive = QApplication::activeWindow();
    previousFocus = QApplication::focusWidget();

    open = new QMessageBox(QMessageBox::Critical, QString::fromStdString(Application().Title),
                           cp1252ToUnicode(failure->text), QMessageBox::Ok);
    open->setTextFormat(Qt::PlainText); // the message is data, never markup
    open->setAttribute(Qt::WA_DeleteOnClose);
    // Not application-modal: Qt would then drop the window manager's close
    // request for the main window. Disabling the other windows blocks their
    // input the same way.
    open->setWindowModality(Qt::NonModal);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == open || !window->isVisible() || !window->isEnabled() ||
            window->property(keepsInputProperty).toBool())
            continue;
        window->setEnabled(false);
        disabled.append(window);
    }
    connect(open, &QMessageBox::finished, this, [this] { closed(); });
    open->show();
    open->activateWindow();
}

void ReportBox::closed() {
    open = nullptr;
    Application().reports.dismiss();
    for (const QPointer<QWidget>& window : disabled)
        if (window) window->setEnabled(true);
    disabled.clear();
    if (previouslyActive) previouslyActive->activateWindow();
    if (previousFocus) previousFocus->setFocus();
    if (Application().reports.hasWaiting()) QTimer::singleShot(0, this, [this] { showNext(); });
}
