#pragma once

#include <QString>

#include <functional>
#include <stdexcept>
#include <string>

// The application's default failure handling: every handler runs inside
// guard(), which turns a failure into an error report and returns to the
// event loop. No exception ever crosses Qt's event loop.
class TApplication {
  public:
    static TApplication& instance();

    QString Title = "Ombrelay";

    // Replaces the report (the recorder records failures, tests collect them).
    std::function<void(const std::string& reportText)> OnException;

    template <class Handler> void guard(Handler&& handler) noexcept {
        try {
            handler();
        } catch (const std::exception& failure) {
            HandleException(failure);
        } catch (...) {
            HandleException(std::runtime_error("Unknown failure"));
        }
    }

    void HandleException(const std::exception& failure) noexcept;

    // The message as the report shows it: a "." is added when the last
    // character's code is above that of ".".
    static std::string reportText(const std::string& message);

    bool reportOpen() const { return openReport; }

  private:
    void showReport(const std::string& text);
    bool openReport = false;
};

inline TApplication& Application() {
    return TApplication::instance();
}
