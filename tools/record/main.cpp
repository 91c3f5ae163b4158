#include "Progress.h"
#include "RecordOptions.h"
#include "Recording.h"

#include "platform/Application.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

// Standard error carries the recorder's own lines only. Qt's warnings (such
// as the one about XDG_RUNTIME_DIR, which every run as root gets) say nothing
// about the show; a fatal one ends the program and is worth its last line.
void dropQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) QTextStream(stderr) << "ombrelay-record: " << message << '\n';
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(dropQtMessages);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Qt would take options such as -style for itself; the recorder reads
    // every argument on its own, and before Qt starts, so that a bad argument
    // gets its one line and nothing else.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    std::optional<QCoreApplication> application;
    RecordCommand commandLine = parseRecordCommand(arguments);
    if (commandLine.outcome == RecordCommand::Outcome::Error) {
        QTextStream(stderr) << "ombrelay-record: " << commandLine.message << '\n';
        return 2;
    }
    application.emplace(qtArgc, qtArgv);
    QCoreApplication::setApplicationName("ombrelay-record");
    Application().Title = "Ombrelay";
    switch (commandLine.outcome) {
    case RecordCommand::Outcome::Help:
        commandLine = parseRecordCommand({arguments.first(), "--help"});
        [[fallthrough]];
    case RecordCommand::Outcome::Version:
        QTextStream(stdout) << commandLine.message;
        return 0;
    case RecordCommand::Outcome::Error:
    case RecordCommand::Outcome::Run:
        break;
    }
    QTextStream messages(stderr);
    return record(commandLine.options, messages, Progress::standardErrorIsTerminal());
}
