/*
 * Turns a caught exception into a Failure, shows it to the OnException hook and then adds it to
 * the waiting reports.
 */
#include "platform/Application.h"

#include "platform/Exceptions.h"

#include <new>

TApplication& TApplication::instance() {
    // Built on the first call, so it is ready even for another file's static constructor.
    static TApplication application;
    return application;
}

std::string TApplication::reportText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

void TApplication::HandleException(const std::exception& failure, std::string_view origin,
                                   std::string_view actor) noexcept {
    try {
        std::string message;
        // Exception carries its text in Message, so it is tested before what() is used.
        if (auto* known = dynamic_cast<const Exception*>(&failure))
            message = known->Message;
        else if (dynamic_cast<const std::bad_alloc*>(&failure))
            message = "Out of memory";
        else
            message = failure.what();
        const Failure reported{std::string(origin), std::string(actor), reportText(message)};
        // Both hooks run inside the try, because an exception leaving this noexcept function would
        // end the program.
        if (OnException) OnException(reported);
        if (reports.add(reported) && OnReportWaiting) OnReportWaiting();
    } catch (...) {
        // Reporting must not fail in turn; there is nothing left to tell.
    }
}
