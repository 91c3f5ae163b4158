/*
 * Checks that script text survives the way between a file on disk and the bytes the editor holds,
 * and that failures leave a clear message and an unharmed file. Reading turns UTF-8 or
 * Windows-1252 into one byte per character, and writing turns those bytes into UTF-8 again. Each
 * file test works in the scratch folder of its fixture, and errors come back through a string
 * passed by reference beside an empty or false result. The title test needs no file on disk.
 */
#include "desktop/ScriptFile.h"

#include "ScratchFolder.h"
#include "TextSource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>

namespace {

using ScriptFiles = ScratchFolder;

TEST_F(ScriptFiles, ReadingTurnsUtf8OrWindows1252IntoTheEditorsBytes) {
    const struct {
        const char* name;
        QByteArray bytes;
        std::string editor;
    } cases[] = {
        {"utf8", "say\n\xC3\xA4\xE2\x82\xAC\n", "say\n\xE4\x80\n"},
        {"byte-order mark", "\xEF\xBB\xBFsay\n", "say\n"},
        {"windows-1252", "say\n\xE4\x80\n", "say\n\xE4\x80\n"},
        // One byte that cannot be UTF-8 makes the whole file Windows-1252.
        {"mostly utf8", "\xC3\xA4 \xE4", "\xC3\xA4 \xE4"},
        {"outside windows-1252", "\xF0\x9F\x98\x80\xE2\x88\x9E!",
         "?"
         "?!"},
        {"line breaks", "a\r\nb\rc\n", "a\nb\nc\n"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        write("script.txt", c.bytes);
        QString error;
        const auto text = ScriptFile::read(path("script.txt"), error);
        ASSERT_TRUE(text) << c.name << ": " << error.toStdString();
        EXPECT_EQ(*text, c.editor) << c.name;
    }
}

TEST_F(ScriptFiles, AFileThatCannotBeReadSaysWhy) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    // One byte over the limit of 16777216 must fail, and the file of exactly that size below must
    // be read: the limit itself is allowed.
    write("big.txt", QByteArray(maxScriptBytes + 1, 'a'));
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"missing.txt", "cannot read"},
        {"folder", "it is a folder"},
        {"big.txt", "at most 16777216 bytes"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(ScriptFile::read(path(c.name), error)) << c.name;
        EXPECT_TRUE(error.contains(c.says)) << c.name << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(c.name)) << "names the file: " << error.toStdString();
    }
    write("limit.txt", QByteArray(maxScriptBytes, 'a'));
    QString error;
    const auto atLimit = ScriptFile::read(path("limit.txt"), error);
    ASSERT_TRUE(atLimit) << error.toStdString();
    EXPECT_EQ(atLimit->size(), size_t(maxScriptBytes));
}

TEST_F(ScriptFiles, EveryEditorByteSavedAsUtf8ReadsBackUnchanged) {
    std::string everyByte;
    // Carriage return is left out because reading turns it into a newline, so it could not come
    // back as itself. The loop starts at 1, so the zero byte is not covered. The five codes that
    // Windows-1252 leaves unassigned, such as 0x81, are included and must survive as well.
    for (int byte = 1; byte < 256; ++byte)
        if (byte != '\r' && byte != '\v' && byte != '\f') everyByte += char(byte);
    everyByte += '\n';
    QString error;
    ASSERT_TRUE(ScriptFile::write(path("all.txt"), everyByte, error)) << error.toStdString();
    const QByteArray saved = contents("all.txt");
    EXPECT_TRUE(saved.contains("\xE2\x82\xAC")) << "0x80 is written as the euro sign in UTF-8";
    EXPECT_FALSE(saved.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
    const auto back = ScriptFile::read(path("all.txt"), error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(*back, everyByte);
}

// Writes may grow a file to at most `bytes` while it lives; then the limit is as before.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of ending us
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit limited = before;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before); }

  private:
    rlimit before{};
};

TEST_F(ScriptFiles, AFailedSaveLeavesTheOldFileAsItWas) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    write("show.txt", "old text\n");
    // 64 KiB against a limit of 1024 bytes makes the write fail partway, much as a full disk
    // would.
    const std::string big(64 * 1024, 'x');
    const struct {
        const char* name;
        QString target;
        bool limitSize;
    } cases[] = {
        {"no such folder", path("gone/show.txt"), false},
        {"a folder", path("folder"), false},
        {"disk full", path("show.txt"), true},
    };
    for (const auto& c : cases) {
        QString error;
        bool written;
        {
            // The inner block ends the limit before the checks run, so they work under the usual
            // one.
            FileSizeLimit limit(c.limitSize ? 1024 : RLIM_INFINITY);
            written = ScriptFile::write(c.target, big, error);
        }
        EXPECT_FALSE(written) << c.name;
        EXPECT_TRUE(error.startsWith("cannot write")) << c.name << ": " << error.toStdString();
        EXPECT_EQ(contents("show.txt"), "old text\n") << c.name;
        // The subfolder made above is not in the list, so names() gives files alone, and a
        // half-written helper file would show up here.
        EXPECT_EQ(names(), QStringList{"show.txt"}) << c.name << ": no scratch file is left";
    }
}

TEST(ScriptFileTitle, TheWindowShowsTheNamedFile) {
    ScriptFile file;
    EXPECT_EQ(file.windowTitle("Ombrelay"), "Ombrelay");
    EXPECT_FALSE(file.differsFrom("anything")) << "nothing to save without a file";
    // A tab cannot stand in a title and becomes '?'. Qt reads "[*]" in a window title as the place
    // for its modified mark, and doubling it makes Qt show it as written.
    const struct {
        QString path;
        QString title;
    } cases[] = {
        {"/tmp/show.txt", QString::fromUtf8("show.txt — Ombrelay")},
        {"/tmp/a\tb.txt", QString::fromUtf8("a?b.txt — Ombrelay")},
        {"/tmp/[*].txt", QString::fromUtf8("[*][*].txt — Ombrelay")},
    };
    for (const auto& c : cases) {
        file.matched(c.path, "say\n");
        EXPECT_EQ(file.windowTitle("Ombrelay"), c.title);
    }
    // matched keeps the text along with the path, and the comparison is exact: "say" without its
    // newline already counts as different.
    EXPECT_FALSE(file.differsFrom("say\n"));
    EXPECT_TRUE(file.differsFrom("say"));
}

} // namespace
