/*
 * Runs the built recorder as a child process and judges it from outside by its exit status, its
 * two output streams and the files it leaves. Each test works in a scratch folder that holds one
 * script, goto.txt; the run helper resolves the "@" names to that folder, feeds standard input and
 * collects the result in a ProgramRun. Bad arguments must end in status 2 with one line of
 * explanation and no files, good ones in status 0 with the outputs asked for. The README's example
 * command is also read out and executed.
 */
#include "ScratchFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

// The program itself: exit statuses, messages, and what it leaves on disk.
namespace {

struct ProgramRun {
    // Stays -1 unless the program ended normally, so a crash cannot pass for an exit status of its
    // own.
    int status = -1;
    QByteArray out, err;
};

class RecordCliTest : public ScratchFolder {
  protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        // The base class has to be set up first because it provides the folder. The file is
        // flushed and closed when `script` goes out of scope, before a test starts the program.
        QFile script(folder.filePath("goto.txt"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("vorn\ngoto 0\n");
    }

    // `input` is written to standard input; a name instead sends that file.
    ProgramRun run(QStringList arguments, const QByteArray& input = {},
                   QProcessEnvironment environment = QProcessEnvironment::systemEnvironment(),
                   const QString& inputFile = {}) {
        arguments = inFolder(arguments);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.path());
        // The redirection must be set before start; afterwards it has no effect on the running
        // process.
        if (!inputFile.isEmpty()) process.setStandardInputFile(inputFile);
        process.start(OMBRELAY_RECORD_PROGRAM, arguments);
        EXPECT_TRUE(process.waitForStarted());
        if (inputFile.isEmpty()) {
            process.write(input);
            // Closing the channel gives the program its end of input. Without it a run that reads
            // its script from "-" would wait for more until the time limit.
            process.closeWriteChannel();
        }
        // Up to two minutes are allowed for one recording.
        EXPECT_TRUE(process.waitForFinished(120000));
        ProgramRun result;
        result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    // Sorted by name, so the tests can compare the listing with a fixed list.
    QStringList files() const {
        return QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries, QDir::Name);
    }
};

struct BadCall {
    QStringList arguments;
    // Text that the message must contain; it goes through inFolder like the arguments, so an "@"
    // name matches the full path.
    const char* named;
    const char* inputFile = "";
};

TEST_F(RecordCliTest, BadArgumentsExitTwoWithOneLineAndWriteNothing) {
    // All three outputs are requested in each call, so an untouched folder shows that the refusal
    // came before anything was written.
    const QStringList outputs{"--gif", "@out.gif", "--png", "@out.png", "--state", "@out.json"};
    // Several cases sit just past a limit: a crop 401 wide, or a duration one millisecond too
    // long, where the message must name the limit itself. "--ms 50" with an action at 60 is
    // refused because the action would come after the end.
    const BadCall cases[] = {
        {{"--frobnicate"}, "frobnicate"},
        {{"--ms", "ten"}, "--ms ten"},
        {{"--scale", "0"}, "--scale 0"},
        {{"--crop", "0,0,401,1"}, "--crop 0,0,401,1"},
        {{"--crop", "0,0,10"}, "--crop 0,0,10"},
        {{"--at", "100:jump"}, "--at 100:jump"},
        {{"--at", "100:tempo=2000"}, "--at 100:tempo=2000"},
        {{"--at", "100:text=@absent.txt"}, "absent.txt"},
        {{"--ms", "50", "--at", "60:parse"}, "--at 60:parse"},
        {{"@absent.txt"}, "absent.txt"},
        {{"--gif", "@no/such/folder/x.gif"}, "--gif"},
        {{"--ms", "3600001"}, "3600000"},
        {{"--ms", "86400001"}, "86400000"},
        // Streams without end are refused at the size limit.
        {{"/dev/zero"}, "/dev/zero"},
        {{"--at", "0:text=/dev/zero"}, "/dev/zero"},
        {{"-"}, "standard input", "/dev/zero"},
    };
    for (const BadCall& c : cases) {
        SCOPED_TRACE(c.named);
        const ProgramRun result =
            run(outputs + c.arguments, {}, QProcessEnvironment::systemEnvironment(), c.inputFile);
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.out.isEmpty());
        const QString message = QString::fromUtf8(result.err);
        EXPECT_TRUE(message.startsWith("ombrelay-record: ")) << result.err.toStdString();
        EXPECT_TRUE(message.contains(inFolder(QString(c.named)))) << result.err.toStdString();
        // The single newline, together with the prefix above, means exactly one line of the
        // program's own.
        EXPECT_EQ(message.count('\n'), 1) << result.err.toStdString();
        EXPECT_EQ(files(), QStringList{"goto.txt"});
    }
}

TEST_F(RecordCliTest, RunWritesEveryOutputAndReportsFailures) {
    const ProgramRun result = run(
        {"--ms", "2500", "@goto.txt", "--gif", "@show.gif", "--png", "@last.png", "--state", "-"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    // Beats come every 500 ms. The third, at 1500, runs "goto 0" without an error; the target
    // counts from 1, so 0 becomes index -1, and the beats at 2000 and 2500 fail when they look up
    // that line.
    EXPECT_EQ(result.err, "ombrelay-record: 2000 ms: vorn: List index out of bounds (-1)\n"
                          "ombrelay-record: 2500 ms: vorn: List index out of bounds (-1)\n");
    QJsonParseError error;
    const QJsonObject state = QJsonDocument::fromJson(result.out, &error).object();
    // With "--state -" the JSON goes to standard output, so anything else printed there would
    // break the parse.
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(state["time_ms"].toInt(), 2500);
    EXPECT_EQ(state["errors"].toArray().size(), 2);
    // No temporary files are left beside the targets.
    EXPECT_EQ(files(), (QStringList{"goto.txt", "last.png", "show.gif"}));
    EXPECT_TRUE(QFile(folder.filePath("show.gif")).size() > 0);
    // Neither --scale nor --crop is given, so this is the size of a picture by default.
    EXPECT_EQ(QImage(folder.filePath("last.png")).size(), QSize(800, 800));
}

TEST_F(RecordCliTest, ScriptFromStandardInputWithoutAPlatformGiven) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these variables gone Qt is told of no display, and the program must still start.
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    const ProgramRun result =
        run({"--ms", "0", "--state", "-", "-"}, "oddball\nhello\n", environment);
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    const QJsonObject state = QJsonDocument::fromJson(result.out).object();
    EXPECT_EQ(state["selected"].toInt(), 4);
    EXPECT_EQ(state["actors"].toObject()["oddball"].toObject()["script"].toArray().size(), 1);
    EXPECT_FALSE(result.err.contains('\r')); // no progress bar off a terminal
}

TEST_F(RecordCliTest, StandardErrorHoldsOnlyTheRecordersOwnLines) {
    // Without XDG_RUNTIME_DIR Qt warns about it, which is no line of ours.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("XDG_RUNTIME_DIR");
    const ProgramRun result =
        run({"--ms", "1000", "--gif", "@a.gif", "--png", "@a.png", "--state", "@a.json"}, {},
            environment);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
}

// The command of the README's example in "Recording a show", split into its
// words, continuation lines joined.
QStringList readmeExample() {
    // An unreadable file or an absent heading gives an empty list, which the caller's size check
    // reports.
    QFile readme(OMBRELAY_README);
    if (!readme.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    const QStringList lines = QString::fromUtf8(readme.readAll()).split('\n');
    QString command;
    // indexOf gives -1 for an absent heading, so i starts at 0 and the condition i > 0 ends the
    // loop at once. The next "## " heading ends the section.
    for (qsizetype i = lines.indexOf("## Recording a show") + 1;
         i > 0 && i < lines.size() && !lines[i].startsWith("## "); ++i) {
        // Four spaces mark a code line. Prose before the command is skipped, and the first line
        // after it that is not code ends it.
        const bool code = lines[i].startsWith("    ");
        if (!code && !command.isEmpty()) break;
        if (!code) continue;
        command += lines[i];
        if (!command.endsWith('\\')) break;
        // Only the backslash is cut off; the indentation of the next line then keeps the words
        // apart, and the split drops the surplus spaces.
        command.chop(1);
    }
    return command.split(' ', Qt::SkipEmptyParts);
}

TEST_F(RecordCliTest, ReadmeExampleParsesBothScripts) {
    QStringList words = readmeExample();
    ASSERT_GE(words.size(), 2) << "no example in " OMBRELAY_README;
    // The path is checked and removed, because run starts the program under test by its own path.
    EXPECT_EQ(words.takeFirst(), "build/tools/ombrelay-record");
    // Plain words only, so that splitting at spaces reads them as a shell does.
    const QRegularExpression shellSyntax("[\"'$`\\\\*?;&|<>(){}~]");
    QString show, finale, gif, png;
    for (qsizetype i = 0; i < words.size(); ++i) {
        ASSERT_FALSE(words[i].contains(shellSyntax)) << words[i].toStdString();
        // This test must come before the one for ".txt", since an action's file name can end that
        // way too. ":text=" has six characters, so "900:text=b.txt" yields "b.txt".
        const qsizetype text = words[i].indexOf(":text=");
        if (text >= 0)
            finale = words[i].mid(text + 6);
        else if (words[i].endsWith(".txt"))
            show = words[i];
        else if (words[i] == "--gif" && i + 1 < words.size())
            gif = words[i + 1];
        else if (words[i] == "--png" && i + 1 < words.size())
            png = words[i + 1];
    }
    ASSERT_FALSE(show.isEmpty());
    ASSERT_FALSE(finale.isEmpty());
    // The example's names are relative and the program runs inside the scratch folder, so the two
    // scripts are created there under the names the README uses.
    write(show, "oddball\nshown\n");
    write(finale, "rollergirl\nfinale\n");

    const ProgramRun result = run(words);
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(result.err, "");
    QJsonParseError error;
    const QJsonObject state = QJsonDocument::fromJson(result.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << "the example writes --state -";
    const QJsonObject actors = state["actors"].toObject();
    // The two scripts address different actors, so each line proves that its own script was
    // parsed.
    EXPECT_TRUE(actors["oddball"].toObject()["script"].toArray().contains("shown"))
        << result.out.toStdString();
    EXPECT_TRUE(actors["rollergirl"].toObject()["script"].toArray().contains("finale"))
        << result.out.toStdString();
    EXPECT_EQ(state["editor"].toString(), "");
    // The example may leave out either picture; only those it names are checked.
    if (!gif.isEmpty()) {
        EXPECT_GT(QFile(folder.filePath(gif)).size(), 0);
    }
    if (!png.isEmpty()) {
        EXPECT_FALSE(QImage(folder.filePath(png)).isNull());
    }
}

TEST_F(RecordCliTest, HelpAndVersionExitZero) {
    const ProgramRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    // The two durations are the limits that the refused calls above must quote.
    for (const char* told : {"--at <MS:ACTION>", "Exit status", "86400000", "3600000", "16 MiB"})
        EXPECT_TRUE(help.out.contains(told)) << told << "\n" << help.out.toStdString();
    const ProgramRun version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.startsWith("ombrelay-record ")) << version.out.toStdString();
}

} // namespace
