#pragma once

#include "platform/Failure.h"
#include "platform/FailureReports.h"

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// The application's default failure handling: every handler runs inside
// guard(), which turns a failure into a report and returns to the caller.
// No exception ever leaves a handler.
class TApplication {
  public:
    static TApplication& instance();

    std::string Title = "Ombrelay";

    // Sees every failure as it happens (the recorder lists them all, an
    // inspector marks the failing line), before the reports take it.
    std::function<void(const Failure&)> OnException;
    // What a person is shown, and when: a shell that shows reports calls
    // reports.openNext() after OnReportWaiting, once the handler has returned.
    FailureReports reports;
    std::function<void()> OnReportWaiting;

    // Runs `handler` for the clock or control `origin`. `actor`, when given,
    // names the actor whose line was running when the handler failed.
    template <class Handler>
    void guard(std::string_view origin, Handler&& handler,
               const std::string_view* actor = nullptr) noexcept {
        try {
            handler();
        } catch (const std::exception& failure) {
            HandleException(failure, origin, actor ? *actor : std::string_view());
        } catch (...) {
            HandleException(std::runtime_error("Unknown failure"), origin,
                            actor ? *actor : std::string_view());
        }
    }

    void HandleException(const std::exception& failure, std::string_view origin,
                         std::string_view actor) noexcept;

    // The message as the report shows it: a "." is added when the last
    // character's code is above that of ".".
    static std::string reportText(const std::string& message);
};

inline TApplication& Application() {
    return TApplication::instance();
}
