/*
 * Checks how a command line becomes a RecordCommand: either options ready to run, a help or
 * version text, or an error of one line. Parsing already reads the scripts and texts it is given,
 * from files or from a buffer standing for standard input, so their decoding and size limit are
 * tested here too. The fixture fills a scratch folder with small inputs, and @ in an argument
 * stands for that folder. Limits are tested from both sides, with the last accepted value in one
 * test and the first refused one in another.
 */
#include "ScratchFolder.h"

#include "RecordOptions.h"
#include "RecordedShow.h"
#include "TextSource.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class RecordOptionsTest : public ScratchFolder {
  protected:
    void SetUp() override {
        // The base class goes first, as the files below are written into its folder.
        ScratchFolder::SetUp();
        write("show.txt", "vorn\ngoto 0\n");
        // E4 announces a three-byte UTF-8 sequence, but a line feed follows after 80, so the bytes
        // are not valid UTF-8.
        write("umlaut.txt", "\xE4\x80\n"); // Windows-1252: "ä€"
        // A UTF-8 byte order mark, which must not end up in the script.
        write("bom.txt", "\xEF\xBB\xBFsay\n");
        // Exists but cannot be read as a text, unlike the missing file, which is a case of its
        // own.
        QDir(folder.path()).mkdir("folder");
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    // Returns nothing because ASSERT_TRUE needs a void function. The file is closed, and so
    // flushed, when it goes out of scope.
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The input buffer lives only for this call, so the command returned must already hold the
    // texts read from it.
    RecordCommand parse(QStringList arguments, const QByteArray& standardInput = {}) {
        arguments = inFolder(arguments);
        QBuffer input;
        // The data has to be set before opening, since QBuffer ignores setData() while it is open.
        input.setData(standardInput);
        input.open(QIODevice::ReadOnly);
        return parseRecordCommand(QStringList{"ombrelay-record"} + arguments, &input);
    }
};

struct BadArguments {
    const char* name;
    QStringList arguments;
    const char* named; // what the one-line error must mention
};

TEST_F(RecordOptionsTest, BadArgumentsGiveOneLineNamingTheArgument) {
    // Many entries sit one past a limit. A day is 86400000 ms and an hour, the limit with a GIF,
    // 3600000. Without --ms the run ends at 10000, so an action at 10001 is too late. A crop of
    // 300 + 101 or 390 + 11 reaches 401 on a stage of 400. Eighteen nines still fit a 64-bit
    // number and are refused as outside the stage, while twenty do not and are refused as no
    // number.
    const BadArguments cases[] = {
        {"unknown option", {"--bogus"}, "bogus"},
        {"missing value", {"--ms"}, "--ms"},
        {"value for a switch", {"--no-parse=yes"}, "no-parse"},
        {"ms not a number", {"--ms", "abc"}, "--ms abc"},
        {"ms negative", {"--ms", "-5"}, "--ms -5"},
        {"ms with sign", {"--ms", "+5"}, "--ms +5"},
        {"ms with space", {"--ms", " 100"}, "--ms  100"},
        {"ms exponent", {"--ms", "1e3"}, "--ms 1e3"},
        {"ms over a day", {"--ms", "86400001"}, "--ms 86400001"},
        {"ms over a day names the limit", {"--ms", "86400001"}, "86400000"},
        {"ms far over a day", {"--ms", "1000000000001"}, "--ms 1000000000001"},
        {"gif over an hour", {"--ms", "3600001", "--gif", "@a.gif"}, "--ms 3600001"},
        {"gif over an hour names the limit", {"--gif", "-", "--ms", "3600001"}, "3600000"},
        {"ms huge", {"--ms", "99999999999999999999999"}, "--ms 99999999999999999999999"},
        {"ms twice", {"--ms", "100", "--ms", "200"}, "--ms"},
        {"scale zero", {"--scale", "0"}, "--scale 0"},
        {"scale nine", {"--scale", "9"}, "--scale 9"},
        {"scale fraction", {"--scale", "2.5"}, "--scale 2.5"},
        {"gif twice", {"--gif", "@a.gif", "--gif", "@b.gif"}, "--gif"},
        {"at without colon", {"--at", "500"}, "--at 500"},
        {"at time not a number", {"--at", "x:parse"}, "--at x:parse"},
        {"at time negative", {"--at", "-1:parse"}, "--at -1:parse"},
        {"at time empty", {"--at", ":parse"}, "--at :parse"},
        {"at after default end", {"--at", "10001:parse"}, "--at 10001:parse"},
        {"at after given end", {"--ms", "100", "--at", "101:parse"}, "--at 101:parse"},
        {"unknown action", {"--at", "0:dance"}, "--at 0:dance"},
        {"action case", {"--at", "0:Parse"}, "--at 0:Parse"},
        {"action trailing space", {"--at", "0:parse "}, "--at 0:parse "},
        {"tempo zero", {"--at", "0:tempo=0"}, "--at 0:tempo=0"},
        {"tempo too big", {"--at", "0:tempo=1001"}, "--at 0:tempo=1001"},
        {"tempo empty", {"--at", "0:tempo="}, "--at 0:tempo="},
        {"tempo signed", {"--at", "0:tempo=+5"}, "--at 0:tempo=+5"},
        {"tempo trailing", {"--at", "0:tempo=50x"}, "--at 0:tempo=50x"},
        {"text without file", {"--at", "0:text="}, "--at 0:text="},
        {"text file missing", {"--at", "0:text=@missing.txt"}, "missing.txt"},
        {"text file a folder", {"--at", "0:text=@folder"}, "folder"},
        {"script missing", {"@missing.txt"}, "missing.txt"},
        {"script a folder", {"@folder"}, "folder"},
        {"two scripts", {"@show.txt", "@show.txt"}, "show.txt"},
        {"empty output name", {"--gif", ""}, "--gif"},
        {"one file for two outputs", {"--gif", "@x", "--png", "@x"}, "--gif and --png"},
        {"two outputs on standard output", {"--png", "-", "--state", "-"}, "standard output"},
        {"crop of three numbers", {"--crop", "1,2,3"}, "--crop 1,2,3"},
        {"crop of five numbers", {"--crop", "1,2,3,4,5"}, "--crop 1,2,3,4,5"},
        {"crop empty", {"--crop", ""}, "--crop : expected X,Y,W,H"},
        {"crop with a blank field", {"--crop", "1,,3,4"}, "--crop 1,,3,4"},
        {"crop negative", {"--crop", "-1,0,10,10"}, "--crop -1,0,10,10"},
        {"crop with spaces", {"--crop", "0, 0, 10, 10"}, "--crop 0, 0, 10, 10"},
        {"crop with a sign", {"--crop", "+0,0,10,10"}, "--crop +0,0,10,10"},
        {"crop with a unit", {"--crop", "0,0,10,10px"}, "--crop 0,0,10,10px"},
        {"crop in x", {"--crop", "0x0x10x10"}, "--crop 0x0x10x10"},
        {"crop of no width", {"--crop", "10,10,0,5"}, "empty"},
        {"crop of no height", {"--crop", "10,10,5,0"}, "empty"},
        {"crop past the right edge", {"--crop", "300,0,101,10"}, "400x400 stage"},
        {"crop past the bottom edge", {"--crop", "0,390,10,11"}, "400x400 stage"},
        {"crop starting outside", {"--crop", "400,0,1,1"}, "--crop 400,0,1,1"},
        {"crop far outside", {"--crop", "0,0,999999999999999999,1"}, "400x400 stage"},
        {"crop beyond any number", {"--crop", "0,0,99999999999999999999,1"}, "expected X,Y,W,H"},
        {"crop twice", {"--crop", "0,0,1,1", "--crop", "0,0,2,2"}, "--crop"},
    };
    for (const BadArguments& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordCommand result = parse(c.arguments);
        EXPECT_EQ(result.outcome, RecordCommand::Outcome::Error);
        // The expected text goes through inFolder like the arguments, so an entry may use @ there
        // as well.
        EXPECT_TRUE(result.message.contains(inFolder(QString(c.named))))
            << result.message.toStdString();
        // Holds for each case, also where the message quotes what the user typed.
        EXPECT_FALSE(result.message.contains('\n')) << result.message.toStdString();
    }
}

TEST_F(RecordOptionsTest, DefaultsPressParseOnceAtZero) {
    const RecordCommand result = parse({});
    ASSERT_EQ(result.outcome, RecordCommand::Outcome::Run);
    EXPECT_EQ(result.options.runMs, 10000);
    EXPECT_EQ(result.options.scale, 2);
    // No script at all is kept apart from an empty one.
    EXPECT_FALSE(result.options.script.has_value());
    // The count is asserted because the next lines index the list.
    ASSERT_EQ(result.options.actions.size(), 1u);
    EXPECT_EQ(result.options.actions[0].kind, StageAction::Kind::Parse);
    EXPECT_EQ(result.options.actions[0].ms, 0);
    EXPECT_TRUE(result.options.gifPath.isEmpty());
}

TEST_F(RecordOptionsTest, ImplicitParseOnlyWithoutParseAndNoParse) {
    // Without --no-parse an empty command line gives one action, so the empty list shows that the
    // switch took it away.
    EXPECT_TRUE(parse({"--no-parse"}).options.actions.empty());
    const RecordCommand given = parse({"--at", "300:parse"});
    ASSERT_EQ(given.options.actions.size(), 1u);
    // A parse given by the user replaces the implicit one even at another time: one action at 300,
    // none at 0.
    EXPECT_EQ(given.options.actions[0].ms, 300);
}

TEST_F(RecordOptionsTest, ActionsInTimeOrderKeepingTheGivenOrderOfAnInstant) {
    // Five actions out of order, two at 0 and two at 100. Sorting by time must be stable: 9 stays
    // before 8 and the text before 7, because the later of two actions at one instant has the last
    // word.
    const RecordCommand result =
        parse({"--at", "900:tempo=5", "--at", "0:tempo=9", "--at", "100:text=@show.txt", "--at",
               "100:tempo=7", "--at", "0:tempo=8"});
    ASSERT_EQ(result.outcome, RecordCommand::Outcome::Run) << result.message.toStdString();
    const std::vector<StageAction>& actions = result.options.actions;
    // The five given and the implicit parse.
    ASSERT_EQ(actions.size(), 6u);
    // The implicit parse comes before every other action.
    EXPECT_EQ(actions[0].kind, StageAction::Kind::Parse);
    EXPECT_EQ(actions[1].tempo, 9);
    EXPECT_EQ(actions[2].tempo, 8);
    EXPECT_EQ(actions[3].kind, StageAction::Kind::Text);
    EXPECT_EQ(actions[3].text, "vorn\ngoto 0\n");
    EXPECT_EQ(actions[4].tempo, 7);
    EXPECT_EQ(actions[5].tempo, 5);
    EXPECT_EQ(actions[5].ms, 900);
}

TEST_F(RecordOptionsTest, LimitsAreAccepted) {
    // The day's limit applies since no GIF is asked for. The action at 86400000 shows that one at
    // the very end of the run is still accepted, and 1 and 1000 are the ends of the tempo range.
    const RecordCommand result =
        parse({"--ms", "86400000", "--scale", "8", "--at", "86400000:tempo=1000", "--at",
               "0:tempo=1", "--state", "-"});
    ASSERT_EQ(result.outcome, RecordCommand::Outcome::Run) << result.message.toStdString();
    EXPECT_EQ(result.options.runMs, 86'400'000);
    EXPECT_EQ(result.options.scale, 8);
    EXPECT_EQ(result.options.actions.back().ms, 86'400'000);
    const RecordCommand hourOfGif = parse({"--ms", "3600000", "--gif", "@a.gif"});
    ASSERT_EQ(hourOfGif.outcome, RecordCommand::Outcome::Run) << hourOfGif.message.toStdString();
    EXPECT_EQ(hourOfGif.options.runMs, 3'600'000);
    // A run of no length is valid, and an action at 0 still falls within it.
    EXPECT_EQ(parse({"--ms", "0", "--at", "0:parse", "--scale", "1"}).outcome,
              RecordCommand::Outcome::Run);
    // The joined form with an equals sign must work although the value itself contains a colon.
    EXPECT_EQ(parse({"--at=5:parse"}).options.actions.front().ms, 5);
}

TEST_F(RecordOptionsTest, CropIsABoxOfTheStage) {
    // An empty rectangle is how the options say that no crop was given.
    EXPECT_TRUE(parse({}).options.crop.isEmpty());
    // The box stays in stage pixels, whatever the scale. 399,399,1,1 is the last single pixel, as
    // 399 + 1 is just 400, and 007 is read as decimal 7.
    const struct {
        const char* argument;
        QRect box;
    } cases[] = {
        {"0,0,400,400", QRect(0, 0, 400, 400)},
        {"399,399,1,1", QRect(399, 399, 1, 1)},
        {"80,250,100,90", QRect(80, 250, 100, 90)},
        {"007,0,10,3", QRect(7, 0, 10, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        const RecordCommand result = parse({"--crop", c.argument});
        ASSERT_EQ(result.outcome, RecordCommand::Outcome::Run) << result.message.toStdString();
        EXPECT_EQ(result.options.crop, c.box);
    }
}

TEST_F(RecordOptionsTest, CropLimitsAreTheStagesSize) {
    // The parser checks a crop against constants, without a stage at hand. This ties them to the
    // picture a show really has; if the stage changed size alone, crops would be checked against
    // the wrong edges.
    RecordedShow show;
    EXPECT_EQ(show.picture().size(), QSize(RecordOptions::stageWidth, RecordOptions::stageHeight));
}

TEST_F(RecordOptionsTest, TextsAreReadAsUtf8OrWindows1252) {
    const RecordCommand utf8 = parse({"@umlaut.txt"});
    ASSERT_EQ(utf8.outcome, RecordCommand::Outcome::Run);
    // Bytes that are not UTF-8 are read as Windows-1252, the window's rule too.
    EXPECT_EQ(*utf8.options.script, QString::fromUtf8("ä€\n"));
    EXPECT_EQ(*parse({"@bom.txt"}).options.script, "say\n");
    // The same letter as valid UTF-8. By default the two bytes give one letter, while under
    // --cp1252 each byte is a letter of its own, C3 and A4.
    write("utf8.txt", "\xC3\xA4\n");
    EXPECT_EQ(*parse({"@utf8.txt"}).options.script, QString::fromUtf8("ä\n"));
    EXPECT_EQ(*parse({"--cp1252", "@utf8.txt"}).options.script, QString::fromUtf8("Ã¤\n"))
        << "--cp1252 holds for valid UTF-8 too";

    // The switch covers texts given with text= as well as the script.
    const RecordCommand cp1252 = parse({"--cp1252", "@umlaut.txt", "--at", "5:text=@umlaut.txt"});
    ASSERT_EQ(cp1252.outcome, RecordCommand::Outcome::Run);
    EXPECT_EQ(*cp1252.options.script, QString::fromUtf8("ä€\n"));
    EXPECT_EQ(cp1252.options.actions.back().text, QString::fromUtf8("ä€\n"));
}

struct OverLimit {
    const char* name;
    QStringList arguments;
    const char* named;
};

TEST_F(RecordOptionsTest, TextsOverTheLimitAreRefused) {
    // Plain ASCII, so the number of bytes is also the number of characters compared below.
    write("limit.txt", QByteArray(maxScriptBytes, 'a'));
    write("over.txt", QByteArray(maxScriptBytes + 1, 'a'));
    // The newline brings standard input to exactly the limit. Script and text are both full here,
    // which shows that the limit is for each text and not for their sum.
    const RecordCommand atLimit =
        parse({"@limit.txt", "--at", "0:text=-"}, QByteArray(maxScriptBytes - 1, 'b') + "\n");
    ASSERT_EQ(atLimit.outcome, RecordCommand::Outcome::Run) << atLimit.message.toStdString();
    EXPECT_EQ(atLimit.options.script->size(), maxScriptBytes);
    EXPECT_EQ(atLimit.options.actions.back().text.size(), maxScriptBytes);

    // The streams without end matter most: reading must give up by itself, as waiting for their
    // end would hang the test.
    const OverLimit cases[] = {
        {"script", {"@over.txt"}, "over.txt"},
        {"text= file", {"--at", "0:text=@over.txt"}, "over.txt"},
        {"standard input", {"-"}, "standard input"},
        {"a stream without end", {"/dev/zero"}, "/dev/zero"},
        {"text= from a stream without end", {"--at", "0:text=/dev/zero"}, "/dev/zero"},
    };
    for (const OverLimit& c : cases) {
        SCOPED_TRACE(c.name);
        // The oversized standard input is offered in each case, but only the one with a dash asks
        // for it.
        const RecordCommand result = parse(c.arguments, QByteArray(maxScriptBytes + 1, 'c'));
        EXPECT_EQ(result.outcome, RecordCommand::Outcome::Error);
        EXPECT_TRUE(result.message.contains(inFolder(QString(c.named))))
            << result.message.toStdString();
        // The message has to tell the user how large a text may be.
        EXPECT_TRUE(result.message.contains(QString::number(maxScriptBytes)))
            << result.message.toStdString();
        EXPECT_FALSE(result.message.contains('\n'));
    }
}

TEST_F(RecordOptionsTest, ReadingStopsOneBytePastTheLimit) {
    QBuffer input;
    // Far more than the limit is on offer, so the position afterwards shows where reading stopped.
    input.setData(QByteArray(maxScriptBytes + 100000, 'a'));
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    TextSource texts(false, &input);
    QString error;
    EXPECT_FALSE(texts.read("-", error).has_value());
    // One byte past the limit is needed to tell a text that is too long from one that just fits;
    // anything more would be read for nothing.
    EXPECT_EQ(input.pos(), maxScriptBytes + 1);
}

TEST_F(RecordOptionsTest, StandardInputIsReadOnceForEveryUse) {
    // A stream can be read only once. Both uses must get the text kept from the first reading, or
    // the second would come out empty.
    const RecordCommand result = parse({"-", "--at", "5:text=-"}, "freeze\n");
    ASSERT_EQ(result.outcome, RecordCommand::Outcome::Run) << result.message.toStdString();
    EXPECT_EQ(*result.options.script, "freeze\n");
    EXPECT_EQ(result.options.actions.back().text, "freeze\n");
}

TEST_F(RecordOptionsTest, OutputsAndStandardOutput) {
    const RecordCommand result = parse({"--gif", "@a.gif", "--png", "@a.png", "--state", "-"});
    ASSERT_EQ(result.outcome, RecordCommand::Outcome::Run);
    // A file name comes out as the full path, while the dash for standard output is handed on
    // unchanged.
    EXPECT_EQ(result.options.gifPath, path("a.gif"));
    EXPECT_EQ(result.options.pngPath, path("a.png"));
    EXPECT_EQ(result.options.statePath, "-");
    // Parsing writes nothing.
    EXPECT_FALSE(QFile::exists(path("a.gif")));
}

TEST_F(RecordOptionsTest, HelpAndVersion) {
    const RecordCommand help = parse({"--help"});
    EXPECT_EQ(help.outcome, RecordCommand::Outcome::Help);
    // An option added to the parser should be added here too, as this list is what ties the help
    // text to it.
    for (const char* option : {"--at", "--ms", "--gif", "--png", "--state", "--scale", "--crop",
                               "--cp1252", "--no-parse", "SCRIPT"})
        EXPECT_TRUE(help.message.contains(option)) << option;
    const RecordCommand version = parse({"--version"});
    EXPECT_EQ(version.outcome, RecordCommand::Outcome::Version);
    EXPECT_TRUE(version.message.startsWith("ombrelay-record ")) << version.message.toStdString();
}

} // namespace
