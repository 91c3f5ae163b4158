/*
 * Runs guideProblems on small guides in a scratch folder and compares the messages it returns. A
 * picture named like an example script must follow a code block with that script's exact text;
 * others need no script but must exist. SetUp lays out one example and two pictures, and check
 * writes the guide and hands back the problems and, if asked, the picture names.
 */
#include "GuideCheck.h"
#include "ScratchFolder.h"

#include <QDir>

#include <gtest/gtest.h>

// A guide's pictures must exist and stand under the scripts they play.
namespace {

class GuideCheckTest : public ScratchFolder {
  protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        QDir(folder.path()).mkdir("examples");
        QDir(folder.path()).mkdir("pictures");
        // The space after say and the empty last line are there to be lost: two cases drop one of
        // them and must be told. frames.gif has no script, so it needs none above it.
        write("examples/say.txt", "oddball\nsay \n\n");
        write("pictures/say.gif", "GIF");
        write("pictures/frames.gif", "GIF");
    }

    QStringList check(const QByteArray& guide, QStringList* shown = nullptr) {
        write("guide.md", guide);
        QStringList names;
        const QStringList problems =
            guideProblems(folder.filePath("guide.md"), folder.filePath("examples"),
                          folder.filePath("pictures"), names);
        if (shown) *shown = names;
        return problems;
    }
};

struct GuideCase {
    const char* name;
    const char* guide;
    QStringList problems;
};

TEST_F(GuideCheckTest, EachPictureUnderItsOwnScript) {
    // Four leading spaces are taken off an indented block, so its line of four spaces gives the
    // empty last line. A script serves one picture: the first say.gif uses it up and the second
    // has none.
    const GuideCase cases[] = {
        {"a fenced block", "```\noddball\nsay \n\n```\n\n![x](pictures/say.gif)\n", {}},
        {"an indented block, from the README",
         "    oddball\n    say \n    \ntext\n![x](docs/pictures/say.gif)\n",
         {}},
        {"a picture without a script of its own", "![x](pictures/frames.gif)\n", {}},
        {"a trailing space lost",
         "```\noddball\nsay\n\n```\n![x](pictures/say.gif)\n",
         {"guide.md: pictures/say.gif: the script above it is not examples/say.txt"}},
        {"the empty last line lost",
         "```\noddball\nsay \n```\n![x](pictures/say.gif)\n",
         {"guide.md: pictures/say.gif: the script above it is not examples/say.txt"}},
        {"no script",
         "![x](pictures/say.gif)\n",
         {"guide.md: pictures/say.gif: no script above it"}},
        {"one script for two pictures",
         "```\noddball\nsay \n\n```\n![x](pictures/say.gif)\n![y](pictures/say.gif)\n",
         {"guide.md: pictures/say.gif: no script above it"}},
        {"a picture docs/make does not make",
         "![x](pictures/sing.gif)\n",
         {"guide.md: pictures/sing.gif: no such picture"}},
        {"an open block", "```\noddball\n", {"guide.md: a code block is not closed"}},
    };
    for (const GuideCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check(c.guide), c.problems);
    }
}

TEST_F(GuideCheckTest, NamesThePicturesShown) {
    QStringList shown;
    check("![a](pictures/frames.gif) and ![b](pictures/missing.gif)\n", &shown);
    // The missing picture is listed too, in the order of the guide.
    EXPECT_EQ(shown, (QStringList{"frames.gif", "missing.gif"}));
    EXPECT_EQ(guideProblems(folder.filePath("none.md"), {}, {}, shown),
              QStringList{"none.md: cannot be read"});
}

} // namespace
