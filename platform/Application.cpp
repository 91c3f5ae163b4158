#include "platform/Application.h"

#include "desktop/QtText.h"
#include "platform/Exceptions.h"

#include <QMessageBox>
#include <QWidget>

#include <new>

TApplication& TApplication::instance() {
    static TApplication application;
    return application;
}

std::string TApplication::reportText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

void TApplication::HandleException(const std::exception& failure) noexcept {
    try {
        std::string message;
        if (auto* known = dynamic_cast<const Exception*>(&failure))
            message = known->Message;
        else if (dynamic_cast<const std::bad_alloc*>(&failure))
            message = "Out of memory";
        else
            message = failure.what();
        const std::string text = reportText(message);
        if (OnException)
            OnException(text);
        else
            showReport(text);
    } catch (...) {
        // Reporting must not fail in turn; there is nothing left to tell.
    }
}

void TApplication::showReport(const std::string& text) {
    // Clocks keep firing while a report is open; a cause that recurs at every
    // tick would otherwise stack reports without end. One open report stands
    // for all failures until it is dismissed.
    if (openReport) return;
    openReport = true;
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    QMessageBox box(QMessageBox::Critical, Title, cp1252ToUnicode(text), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    openReport = false;
}
