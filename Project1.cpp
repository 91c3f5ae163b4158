#include "desktop/CommandLine.h"
#include "desktop/ProgramIcon.h"
#include "desktop/QtClock.h"
#include "desktop/ReportBox.h"
#include "desktop/StageWindow.h"
#include "platform/Application.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Standard error is for the program's own lines: Qt's notes (a missing
// XDG_RUNTIME_DIR, ...) are dropped. A platform that cannot start, which Qt
// would end with an abort, ends with one clear line instead.
std::string platformNote;
void onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool platform = context.category && std::string(context.category).starts_with("qt.qpa");
    if (type != QtFatalMsg) {
        if (platform && platformNote.empty()) platformNote = message.toStdString();
        return;
    }
    const std::string reason =
        platformNote.empty() ? message.section('\n', 0, 0).toStdString() : platformNote;
    std::fprintf(stderr, "ombrelay: cannot open a display: %s\n", reason.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine commandLine =
        parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (commandLine.outcome) {
    case CommandLine::Outcome::Help:
    case CommandLine::Outcome::Version:
        std::fputs(commandLine.message.c_str(), stdout);
        return 0;
    case CommandLine::Outcome::Error:
        std::fprintf(stderr, "%s\n", commandLine.message.c_str());
        return 2;
    case CommandLine::Outcome::Run:
        break;
    }

    qInstallMessageHandler(onQtMessage);
    // Whole scale factors keep the stage's pixels crisp on dense screens.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    Application().Title = "Ombrelay";
    QApplication::setApplicationName("ombrelay");
    QGuiApplication::setDesktopFileName("org.ombrelay.Ombrelay");
    QApplication::setWindowIcon(programIcon());

    ReportBox reports;
    QtClock clocks;
    StageWindow Form1(clocks);
    Form1.show();
    if (commandLine.file) {
        const QString path = QString::fromLocal8Bit(*commandLine.file);
        // Once the window is up, so that a box about the file stands over it.
        QTimer::singleShot(0, &Form1, [&Form1, path] { Form1.startWith(path); });
    }
    return application.exec();
}
