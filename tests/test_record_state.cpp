/*
 * Runs recordings and checks the state they write as JSON: clocks, editor, actors and the list of
 * failures, along with the messages printed on the way. The expected values are counted from the
 * clocks, with a beat every 500 ms unless the tempo is changed and an effect step every 75 ms. A
 * beat performs the next line of an actor's script, and parsed lines go after the ones the actor
 * starts with, which decides when a faulty line is reached. Failures are followed along both of
 * their ways out, into the JSON and to the terminal.
 */
#include "ScratchFolder.h"

#include "RecordOptions.h"
#include "Recording.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

class RecordStateTest : public ScratchFolder {
  protected:
    // Records with the given arguments and returns the state written.
    QJsonObject record(QStringList arguments) {
        arguments = inFolder(arguments);
        const QString statePath = folder.filePath("state.json");
        const RecordCommand commandLine =
            parseRecordCommand(QStringList{"ombrelay-record", "--state", statePath} + arguments);
        // Checks in this method are EXPECTs because it returns a value, which a fatal ASSERT does
        // not allow.
        EXPECT_EQ(commandLine.outcome, RecordCommand::Outcome::Run)
            << commandLine.message.toStdString();
        messages.clear();
        QTextStream stream(&messages);
        EXPECT_EQ(::record(commandLine.options, stream, false), 0);
        QFile file(statePath);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError);
        return document.object();
    }

    QString messages;
};

// Builds the expected script as JSON, so that a whole array is compared at once, order and length
// included.
QJsonArray lines(std::initializer_list<const char*> texts) {
    QJsonArray array;
    for (const char* text : texts)
        array.append(QString::fromUtf8(text));
    return array;
}

struct ActorExpectation {
    const char* name;
    int x, y, pict;
    const char* text;
    int bubble, pc;
    QJsonArray script;
};

TEST_F(RecordStateTest, ShortRunOfTheStartingScripts) {
    // A \x escape takes in every hex digit that follows it. It ends here because r is not one;
    // before a letter from a to f the string would have to be split.
    write("editor.txt", "hello\nw\xC3\xB6rld");
    const QJsonObject state = record({"--no-parse", "--ms", "1000", "@editor.txt"});

    EXPECT_EQ(state["time_ms"].toInteger(), 1000);
    // The default is the opposite of what is expected, so a missing key fails. The -1 given for
    // errors_not_listed below does the same.
    EXPECT_EQ(state["beat"].toObject()["enabled"].toBool(false), true);
    EXPECT_EQ(state["beat"].toObject()["period_ms"].toInt(), 500);
    EXPECT_EQ(state["tempo_bar"].toInt(), 400);
    EXPECT_EQ(state["selected"].toInt(), 5);
    EXPECT_EQ(state["ticks"].toInt(), 13); // effect steps at 75 .. 975
    EXPECT_EQ(state["phase"].toInt(), 2);  // event steps at 400 and 800
    // Nothing was parsed, so the script is still in the editor.
    EXPECT_EQ(state["editor"].toString(), QString::fromUtf8("hello\nwörld"));
    EXPECT_EQ(state["errors"].toArray(), QJsonArray());
    EXPECT_EQ(state["errors_not_listed"].toInteger(-1), 0);

    // Two beats (500, 1000); superman's wobble after 13 steps from (300, 300):
    // right on steps 2-7, left on 11-13, down on 1-5, up on 11-13. vorn and
    // superman show the phase.
    const ActorExpectation actors[] = {
        {"vorn", 50, 50, 2, "i love gliv", 0, 2, lines({"say", "i love gliv"})},
        {"rollergirl", 150, 150, 0, "i like nerds", 1, 2, lines({"think", "i like nerds"})},
        {"superman", 303, 302, 2, "", 1, 2,
         lines({"nop", "think", "ready for", "nop", "nop", "takeoff!", "", "nop", "nop"})},
        {"oddball", 100, 300, 0, "", 0, 0, QJsonArray()},
    };
    const QJsonObject cast = state["actors"].toObject();
    // Together with the names looked up below, the count rules out an extra actor.
    EXPECT_EQ(cast.size(), 4);
    for (const ActorExpectation& expected : actors) {
        SCOPED_TRACE(expected.name);
        const QJsonObject actor = cast[expected.name].toObject();
        // For superman six steps right less three left make 303, and five down less three up make
        // 302.
        EXPECT_EQ(actor["x"].toInt(), expected.x);
        EXPECT_EQ(actor["y"].toInt(), expected.y);
        EXPECT_EQ(actor["pict"].toInt(), expected.pict);
        EXPECT_EQ(actor["text"].toString(), expected.text);
        EXPECT_EQ(actor["bubble"].toInt(), expected.bubble);
        // Two beats have performed two lines. For superman these are nop and think, so his bubble
        // is already set while his text is still empty.
        EXPECT_EQ(actor["pc"].toInt(), expected.pc);
        EXPECT_EQ(actor["script"].toArray(), expected.script);
    }
}

TEST_F(RecordStateTest, ScriptTextComesFromWindows1252) {
    // "ä" reaches the actor as one Windows-1252 byte and the record as UTF-8;
    // "😀" has no Windows-1252 byte and enters as "?"; 0xA0 stays a no-break
    // space.
    write("script.txt", "rollergirl\nh\xC3\xA4j \xF0\x9F\x98\x80\n\xC2\xA0x\n");
    // A run of 0 ms still carries out the parse at 0, but no beat has come to change the scripts.
    const QJsonObject state = record({"--ms", "0", "@script.txt"});
    EXPECT_EQ(state["actors"].toObject()["rollergirl"].toObject()["script"].toArray(),
              lines({"think", "i like nerds", "häj ?", "\xC2\xA0x"}));
    // Parsing has taken the text out of the editor.
    EXPECT_EQ(state["editor"].toString(), "");
    EXPECT_EQ(state["selected"].toInt(), 2);

    write("latin.txt", "vorn\n\xE4\x80\n\xA0\n");
    // Here the text comes first and the parse is given explicitly, so the parse finds the text in
    // the editor. An implicit parse would have come before it.
    const QJsonObject latin =
        record({"--ms", "0", "--cp1252", "--at", "0:text=@latin.txt", "--at", "0:parse"});
    EXPECT_EQ(latin["actors"].toObject()["vorn"].toObject()["script"].toArray(),
              lines({"say", "i love gliv", "ä€", "\xC2\xA0"}));
}

TEST_F(RecordStateTest, ImplicitParseComesBeforeTextOfTheSameInstant) {
    write("script.txt", "vorn\nnop\n");
    write("later.txt", "kept\n");
    // The script is parsed from the editor first and the later text then stays there unparsed. In
    // the other order vorn would have got nothing from script.txt.
    const QJsonObject state = record({"--ms", "0", "@script.txt", "--at", "0:text=@later.txt"});
    EXPECT_EQ(state["actors"].toObject()["vorn"].toObject()["script"].toArray(),
              lines({"say", "i love gliv", "nop"}));
    EXPECT_EQ(state["editor"].toString(), "kept\n");
}

TEST_F(RecordStateTest, FailuresAreRecordedWithTimesAndReportTexts) {
    // Beat 3 (1500) performs the goto; from beat 4 on vorn's line -1 fails,
    // and superman, ticked after vorn, stands still.
    write("goto.txt", "vorn\ngoto 0\n");
    // The goto is vorn's third line, after his two starting ones. Beats 4, 5 and 6, at 2000, 2500
    // and 3000 ms, then fail.
    const QJsonObject state = record({"--ms", "3000", "@goto.txt"});
    const QJsonArray errors = state["errors"].toArray();
    ASSERT_EQ(errors.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject error = errors[i].toObject();
        EXPECT_EQ(error["ms"].toInt(), 2000 + 500 * i);
        EXPECT_EQ(error["text"].toString(), "List index out of bounds (-1)");
        EXPECT_EQ(error["source"].toString(), "vorn");
    }
    EXPECT_EQ(state["errors_not_listed"].toInteger(-1), 0);
    const QJsonObject vorn = state["actors"].toObject()["vorn"].toObject();
    EXPECT_EQ(vorn["pc"].toInt(), -1);
    EXPECT_EQ(vorn["text"].toString(), "going to-2");
    // Three beats reached superman before vorn began to fail, and none after.
    EXPECT_EQ(state["actors"].toObject()["superman"].toObject()["pc"].toInt(), 3);
    // 3000 / 75.
    EXPECT_EQ(state["ticks"].toInt(), 40); // the effect clock goes on
    EXPECT_EQ(messages, "ombrelay-record: 2000 ms: vorn: List index out of bounds (-1)\n"
                        "ombrelay-record: 2500 ms: vorn: List index out of bounds (-1)\n"
                        "ombrelay-record: 3000 ms: vorn: List index out of bounds (-1)\n");
}

TEST_F(RecordStateTest, AFailureNamesTheActorOrElseTheClockOrControl) {
    // superman starts with nine lines, so this one is his tenth and is performed at beat 10, or
    // 5000 ms, just as the run ends. That gives exactly one failure.
    write("tempo.txt", "superman\npict banana\n");
    record({"--ms", "5000", "@tempo.txt"});
    EXPECT_EQ(messages,
              "ombrelay-record: 5000 ms: superman: ' banana' is not a valid integer value.\n");
}

TEST_F(RecordStateTest, FailuresBeyondTheListAreCountedAndStillStopTheBeat) {
    // A 1 ms beat that fails at vorn from 1 ms on; rollergirl, ticked after
    // him, would move at any beat that got past him.
    write("failing.txt", "all clear\nvorn\npict x\nrollergirl\nright\n");
    // Taken from the class, so the test follows a change of the limit.
    constexpr int64_t listed = RecordedShow::maxListedFailures;
    constexpr int64_t beyond = 2345;
    const QJsonObject state =
        record({"--ms", QString::number(listed + beyond), "--at", "0:tempo=1", "@failing.txt"});

    const QJsonArray errors = state["errors"].toArray();
    ASSERT_EQ(errors.size(), listed);
    EXPECT_EQ(errors.first().toObject()["ms"].toInteger(), 1);
    // With one failure each millisecond, the nth is at n ms. The list therefore keeps the earliest
    // ones and counts the rest.
    EXPECT_EQ(errors.last().toObject()["ms"].toInteger(), listed);
    EXPECT_EQ(state["errors_not_listed"].toInteger(), beyond);
    EXPECT_EQ(state["actors"].toObject()["rollergirl"].toObject()["x"].toInt(), 150);
    EXPECT_EQ(state["ticks"].toInteger(), (listed + beyond) / 75);

    const QStringList printed = messages.split('\n');
    // One line for each listed failure, one for the count of the others, and the empty rest.
    ASSERT_EQ(printed.size(), listed + 2); // and the empty rest after the last line break
    EXPECT_TRUE(printed[0].startsWith("ombrelay-record: 1 ms: ")) << printed[0].toStdString();
    EXPECT_TRUE(printed[listed - 1].startsWith(QString("ombrelay-record: %1 ms: ").arg(listed)));
    EXPECT_EQ(printed[listed], QString("ombrelay-record: %1 more failures not listed").arg(beyond));
}

TEST_F(RecordStateTest, LongFailureTextsKeepBothEnds) {
    // Trailing spaces stay on their editor row, so one line, and the failure
    // that quotes it, can run to thousands of bytes.
    const QByteArray spaces(20000, ' ');
    write("long.txt", "vorn\nxpos" + spaces + "\n");
    const QJsonObject state = record({"--ms", "1500", "@long.txt"});
    const QJsonArray errors = state["errors"].toArray();
    ASSERT_EQ(errors.size(), 1);
    const QString text = errors[0].toObject()["text"].toString();
    constexpr qsizetype ends = RecordedShow::failureTextEndBytes;
    // The start, one character for the ellipsis, and the end. All the rest is ASCII, so bytes and
    // characters agree.
    EXPECT_EQ(text.size(), 2 * ends + 1);
    EXPECT_EQ(text.left(ends), "'" + QString(ends - 1, ' '));
    EXPECT_EQ(text.mid(ends, 1), QString::fromUtf8("…"));
    const QString ending = "' is not a valid integer value.";
    // The closing quote and the reason must survive the cut, with spaces filling up what is left
    // of the end part.
    EXPECT_EQ(text.right(ends), QString(ends - ending.size(), ' ') + ending);
    EXPECT_EQ(messages, "ombrelay-record: 1500 ms: vorn: " + text + "\n");
}

struct PrintedFailure {
    StageFailure failure;
    const char* line;
};

TEST(RecordFailureLine, NamesTheSourceWhenKnown) {
    // An empty source is left out together with its colon, but an empty text keeps the colon
    // before it. Control characters, including 7F, become one question mark each, in the source as
    // well as the text. E4 80 are Windows-1252 bytes and come out as UTF-8.
    const PrintedFailure cases[] = {
        {{5000, "superman", "' banana' is not a valid integer value."},
         "5000 ms: superman: ' banana' is not a valid integer value."},
        {{75, "tempo bar", "Out of memory"}, "75 ms: tempo bar: Out of memory"},
        {{1500, "", "List index out of bounds (-1)"}, "1500 ms: List index out of bounds (-1)"},
        {{0, "parse!", ""}, "0 ms: parse!: "},
        {{7, "a\x1B[2J", "b\r\x7F"}, "7 ms: a?[2J: b??"},
        {{8, "", "\xE4\x80"}, "8 ms: \xC3\xA4\xE2\x82\xAC"},
    };
    for (const PrintedFailure& c : cases)
        EXPECT_EQ(failureLine(c.failure), QString::fromUtf8(c.line));
}

TEST_F(RecordStateTest, FailureTextsFollowTheFullStopRule) {
    // A message ending in a letter gets a full stop; the argument keeps the
    // space after the keyword and its Windows-1252 letters.
    write("convert.txt", "rollergirl\nxpos \xC3\xA4\n");
    const QJsonObject state = record({"--ms", "1500", "@convert.txt"});
    const QJsonArray errors = state["errors"].toArray();
    ASSERT_EQ(errors.size(), 1);
    // rollergirl also starts with two lines, so the faulty one is reached at the third beat.
    EXPECT_EQ(errors[0].toObject()["ms"].toInt(), 1500);
    EXPECT_EQ(errors[0].toObject()["text"].toString(),
              QString::fromUtf8("' ä' is not a valid integer value."));
    EXPECT_EQ(messages,
              QString::fromUtf8(
                  "ombrelay-record: 1500 ms: rollergirl: ' ä' is not a valid integer value.\n"));
}

TEST_F(RecordStateTest, ControlCharactersDoNotReachTheTerminal) {
    write("escape.txt", "vorn\nxpos \x1B[2J\n");
    const QJsonObject state = record({"--ms", "1500", "@escape.txt"});
    // The JSON keeps the real escape character, so the record stays exact. Only the printed
    // message has it replaced, which leaves the terminal with harmless text.
    EXPECT_EQ(state["errors"].toArray()[0].toObject()["text"].toString(),
              "' \x1B[2J' is not a valid integer value.");
    EXPECT_EQ(messages, "ombrelay-record: 1500 ms: vorn: ' ?[2J' is not a valid integer value.\n");
}

} // namespace
