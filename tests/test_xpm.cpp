// The core's XPM reader: the forms our art uses, and refusal, never a crash
// or a read past the text, for everything else.

#include "Pixels.h"

#include "platform/Assets.h"
#include "platform/Xpm.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint32_t none = 0x00000000, black = 0xFF000000;

// A 3x2 picture: a black and a red pixel over a transparent row.
const std::string small = R"(/* XPM */
static const char *small[] = {
/* columns rows colours chars-per-pixel */
"3 2 3 1",
"  c None",
"K c #000000",
"r c #FF0000",
"Kr ",
"   "
};
)";

Bitmap smallExpected() {
    Bitmap expected(3, 2, none);
    expected.setPixel(0, 0, black);
    expected.setPixel(1, 0, 0xFFFF0000);
    return expected;
}

TEST(Xpm, ReadsOurForm) {
    EXPECT_TRUE(samePixels(readXpm(small), smallExpected()));
}

TEST(Xpm, ReadsTheOtherWellFormedVariants) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"two characters a pixel",
         "/* XPM */ static char *x[] = {\"3 2 3 2\", \"..\tc None\", \"KK c #000000\","
         "\"r. c #ff0000\", \"KKr...\", \"......\"};"},
        {"a hotspot", "/* XPM */ {\"3 2 3 1 1 0\", \"  c None\", \"K c #000000\","
                      "\"r c #FF0000\", \"Kr \", \"   \"};"},
        {"other visuals' keys and a lower-case none",
         "/* XPM */ {\"3 2 3 1\", \"  s bg m white c none\", \"K c #000000 s ink\","
         "\"r g4 #123 c #FF0000\", \"Kr \", \"   \"};"},
        {"escaped quotes and backslashes in keys",
         "/* XPM */ {\"3 2 3 1\", \"\\\" c None\", \"\\\\ c #000000\", \"r c #FF0000\","
         "\"\\\\r\\\"\", \"\\\"\\\"\\\"\"};"},
        {"comments and line comments between the strings",
         "  \n/* XPM */\n// what follows\n{\"3 2 3 1\", /* \"not a string\" */ \"  c None\","
         "\"K c #000000\", \"r c #FF0000\", \"Kr \", \"   \"};"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(samePixels(readXpm(c.text), smallExpected())) << c.name;
}

// Each case differs from the small picture in one thing.
TEST(Xpm, RefusesWhatIsNotWellFormed) {
    struct Case {
        const char* name;
        std::string from, to;
    };
    const Case cases[] = {
        {"no XPM comment first", "/* XPM */", "/* PNG */"},
        {"an open comment", "/* columns rows colours chars-per-pixel */", "/* columns"},
        {"an open string", "\"   \"\n", "\"   \n"},
        {"an unknown escape", "\"Kr \"", "\"Kr\\n\""},
        {"three values", "\"3 2 3 1\"", "\"3 2 3\""},
        {"five values", "\"3 2 3 1\"", "\"3 2 3 1 0\""},
        {"an extension section", "\"3 2 3 1\"", "\"3 2 3 1 0 0 XPMEXT\""},
        {"a value that is not a number", "\"3 2 3 1\"", "\"3 two 3 1\""},
        {"a negative value", "\"3 2 3 1\"", "\"-3 2 3 1\""},
        {"no width", "\"3 2 3 1\"", "\"0 2 3 1\""},
        {"no colours", "\"3 2 3 1\"", "\"3 2 0 1\""},
        {"no characters a pixel", "\"3 2 3 1\"", "\"3 2 3 0\""},
        {"nine characters a pixel", "\"3 2 3 1\"", "\"3 2 3 9\""},
        {"a side beyond 4096", "\"3 2 3 1\"", "\"4097 2 3 1\""},
        {"a number too long to hold", "\"3 2 3 1\"", "\"3 2 3 0000000001\""},
        {"fewer colours than counted", "\"r c #FF0000\",\n", ""},
        {"a row fewer than counted", "\"Kr \",\n", ""},
        {"a string more than counted", "\"   \"\n", "\"   \",\n\"   \"\n"},
        {"a short row", "\"Kr \"", "\"Kr\""},
        {"a long row", "\"Kr \"", "\"Kr  \""},
        {"a pixel of no colour", "\"Kr \"", "\"Kx \""},
        {"a key used twice", "\"r c #FF0000\"", "\"K c #FF0000\""},
        {"a colour by name", "\"r c #FF0000\"", "\"r c red\""},
        {"a short colour", "\"r c #FF0000\"", "\"r c #F00\""},
        {"a colour that is not hexadecimal", "\"r c #FF0000\"", "\"r c #FF00G0\""},
        {"no c key", "\"r c #FF0000\"", "\"r m #FF0000\""},
        {"two c keys", "\"r c #FF0000\"", "\"r c #FF0000 c None\""},
        {"a key without a value", "\"r c #FF0000\"", "\"r c #FF0000 s\""},
        {"an unknown visual", "\"r c #FF0000\"", "\"r c #FF0000 q x\""},
        {"no space after the key", "\"r c #FF0000\"", "\"rc #FF0000\""},
        {"a colour line that is only the key", "\"r c #FF0000\"", "\"r\""},
    };
    for (const Case& c : cases) {
        std::string text = small;
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.name;
        text.replace(at, c.from.size(), c.to);
        EXPECT_TRUE(readXpm(text).isNull()) << c.name;
    }
    EXPECT_TRUE(readXpm("").isNull());
    EXPECT_TRUE(readXpm("/* XPM */").isNull());
}

// A picture that claims to be large must show rows for it before anything is
// made of that size.
TEST(Xpm, ALargeClaimWithoutTheRowsIsRefused) {
    std::string text = "/* XPM */ {\"4096 4096 1 1\", \"a c None\"";
    for (int i = 0; i < 4096; ++i)
        text += ", \"a\"";
    EXPECT_TRUE(readXpm(text + "};").isNull());
}

// Cut anywhere, or with bytes changed, a stored picture either reads as a
// picture of its declared size or not at all; run under the sanitizers this
// also shows that no cut makes the reader look past the text.
TEST(Xpm, CutOrDamagedPicturesNeverReadPastTheText) {
    const std::string_view stored = asset("sprites/igirl/0.xpm");
    ASSERT_FALSE(stored.empty());
    ASSERT_FALSE(readXpm(stored).isNull());
    const size_t lastQuote = stored.rfind('"');
    for (size_t length = 0; length < stored.size(); ++length) {
        // A copy of exactly that length, so a read past it is a heap overflow.
        const std::string cut(stored.substr(0, length));
        const Bitmap picture = readXpm(cut);
        if (length > lastQuote) {
            EXPECT_EQ(picture, readXpm(stored)) << length;
        } else {
            EXPECT_TRUE(picture.isNull()) << length;
        }
    }
    std::mt19937 random(1252);
    std::uniform_int_distribution<size_t> place(0, stored.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        std::string damaged(stored);
        for (int i = 0; i < 3; ++i)
            damaged[place(random)] = static_cast<char>(byte(random));
        const Bitmap picture = readXpm(damaged);
        EXPECT_TRUE(picture.isNull() || (picture.width() == 32 && picture.height() == 32));
    }
}

} // namespace
