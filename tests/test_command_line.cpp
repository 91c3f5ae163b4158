/*
 * Checks how command-line arguments are sorted into running, help, version or an error, and what
 * the finished program then prints and returns. The first two tests feed tables of arguments
 * straight to parseCommandLine and look at the outcome, file and message. The other two start the
 * real program through run, which waits for it to end and collects its exit status and both output
 * streams. The build has to define OMBRELAY_PROGRAM as the program to start.
 */
#include "desktop/CommandLine.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Outcome = CommandLine::Outcome;

TEST(CommandLine, QtsOwnOptionsAreNotTaken) {
    // Of the options Qt would take for itself, -session with its value is let through, because
    // refusing it would break a restart by the session manager. Without the value it is an error
    // like the rest.
    const struct {
        std::vector<std::string> arguments;
        Outcome outcome;
    } cases[] = {
        {{}, Outcome::Run},
        {{"--help"}, Outcome::Help},
        {{"-h"}, Outcome::Help},
        {{"--version"}, Outcome::Version},
        {{"-session", "1234abcd"}, Outcome::Run}, // a session manager's restart
        {{"-session"}, Outcome::Error},
        {{"-stylesheet", "evil.qss"}, Outcome::Error},
        {{"-qwindowtitle", "x"}, Outcome::Error},
        {{"-reverse"}, Outcome::Error},
        {{"-qwindowgeometry", "10x10"}, Outcome::Error},
        {{"-platform", "offscreen"}, Outcome::Error},
        {{"--bogus"}, Outcome::Error},
        {{""}, Outcome::Error},
    };
    for (const auto& c : cases) {
        const CommandLine parsed = parseCommandLine(c.arguments);
        // The first case has no arguments, so arguments[0] may be read only after the check for
        // empty.
        EXPECT_EQ(parsed.outcome, c.outcome) << (c.arguments.empty() ? "" : c.arguments[0]);
        if (parsed.outcome == Outcome::Error) {
            EXPECT_EQ(parsed.message.find('\n'), std::string::npos) << "one line";
            EXPECT_NE(parsed.message.find("usage: ombrelay"), std::string::npos);
        }
    }
    EXPECT_EQ(parseCommandLine({"\x1b[31m"}).message.find('\x1b'), std::string::npos)
        << "no terminal control bytes are echoed";
}

// After a double dash the next argument is a file name whatever it looks like, even --help or a
// second double dash. Before it, a leading dash means an option, except for a lone dash. A second
// file or an empty name is an error.
TEST(CommandLine, OneOptionalFileWithDoubleDashBeforeIt) {
    const struct {
        std::vector<std::string> arguments;
        Outcome outcome;
        std::optional<std::string> file;
    } cases[] = {
        {{"show.txt"}, Outcome::Run, "show.txt"},
        {{"--", "show.txt"}, Outcome::Run, "show.txt"},
        {{"--", "-dash.txt"}, Outcome::Run, "-dash.txt"},
        {{"--", "--help"}, Outcome::Run, "--help"},
        {{"--", "--"}, Outcome::Run, "--"},
        {{"-"}, Outcome::Run, "-"}, // a file named "-", never standard input
        {{"-session", "1234abcd", "show.txt"}, Outcome::Run, "show.txt"},
        {{"show.txt", "--help"}, Outcome::Help, std::nullopt},
        {{"--"}, Outcome::Run, std::nullopt},
        {{"-dash.txt"}, Outcome::Error, std::nullopt},
        {{"a.txt", "b.txt"}, Outcome::Error, std::nullopt},
        {{"a.txt", "--", "b.txt"}, Outcome::Error, std::nullopt},
        {{"--", ""}, Outcome::Error, std::nullopt},
    };
    for (const auto& c : cases) {
        const CommandLine parsed = parseCommandLine(c.arguments);
        // front() needs at least one argument, which every row of this table has.
        const std::string shown = c.arguments.front() + " ...";
        EXPECT_EQ(parsed.outcome, c.outcome) << shown;
        EXPECT_EQ(parsed.file, c.file) << shown;
        if (parsed.outcome == Outcome::Error) {
            EXPECT_EQ(parsed.message.find('\n'), std::string::npos) << shown;
        }
    }
    EXPECT_NE(parseCommandLine({"--help"}).message.find("FILE"), std::string::npos);
}

struct Ran {
    int status;
    QString out, err;
};

Ran run(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(OMBRELAY_PROGRAM, arguments);
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns one. The wait must come before the exit code and the output are read.
    EXPECT_TRUE(program.waitForFinished(20000));
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

TEST(CommandLine, TheProgramAnswersAndEndsWithItsStatus) {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const Ran version = run({"--version"}, environment);
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.startsWith("ombrelay ")) << version.out.toStdString();
    EXPECT_EQ(version.err, "");
    const Ran help = run({"--help"}, environment);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("usage: ombrelay"));
    const Ran bad = run({"-stylesheet", "/etc/passwd"}, environment);
    // Bad usage ends with 2, a missing display with 1, so a caller can tell them apart. Exactly
    // one newline means the message is a single line.
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err.count('\n'), 1) << bad.err.toStdString();
}

TEST(CommandLine, WithoutADisplayOneClearLine) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // This changes a copy, so the test's own environment keeps its display. QT_QPA_PLATFORM has to
    // go too, or it could select a platform that needs no display.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("XDG_RUNTIME_DIR"); // and Qt's note about it stays off standard error
    const Ran headless = run({}, environment);
    EXPECT_EQ(headless.status, 1);
    EXPECT_TRUE(headless.err.startsWith("ombrelay: cannot open a display: "))
        << headless.err.toStdString();
    EXPECT_EQ(headless.err.count('\n'), 1) << headless.err.toStdString();
}

} // namespace
