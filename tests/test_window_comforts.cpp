/*
 * Checks the conveniences around the script: shortcuts, opening, saving, dropping files, the
 * question on closing, undo after a parse and the tempo tooltip. Tests put the answers to the
 * window's prompts in place beforehand, trigger an action, and then read how often was asked,
 * which problems were reported, and what the title, the editor and the files now hold. The
 * editor's text has one Windows-1252 byte per character while saved files are UTF-8, so the
 * expected bytes differ between the two.
 */
#include "ComfortWindow.h"

#include "TextSource.h"

#include "desktop/EditorView.h"
#include "desktop/Inspector.h"
#include "desktop/ParseButton.h"
#include "desktop/TempoBar.h"
#include "platform/Memo.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <memory>
#include <string>

namespace {

const QString dash = QString::fromUtf8(" — ");

TEST_F(ComfortWindow, ShortcutsAreTheWindowsActions) {
    const struct {
        QKeySequence keys;
        const char* text;
    } cases[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_O), "Open..."},
        {QKeySequence(Qt::CTRL | Qt::Key_S), "Save"},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "Save As..."},
        {QKeySequence(Qt::CTRL | Qt::Key_R), "Record"},
        {QKeySequence(Qt::CTRL | Qt::Key_I), "Inspector"},
    };
    for (const auto& c : cases) {
        // Looks the action up by its keys, so a shortcut that was moved or dropped shows up as
        // null.
        QAction* found = action(c.keys);
        ASSERT_NE(found, nullptr) << c.text;
        EXPECT_EQ(found->text(), c.text);
        EXPECT_TRUE(window.actions().contains(found)) << c.text << " works in the whole window";
    }

    // A real key press, with the focus in the editor.
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    write("show.txt", "say\nhello\n");
    // The answer has to be in place before the key press, because the prompt is answered while the
    // press is being handled.
    openAnswers = {path("show.txt")};
    // Sent to the editor, not to the window, to show that the editor does not keep these keys for
    // itself.
    QTest::keyClick(window.editor(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(openAsked, 1);
    EXPECT_EQ(form.Memo1.text(), "say\nhello\n");
    QTest::keyClick(window.editor(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_NE(window.inspector(), nullptr);
    EXPECT_TRUE(window.inspector()->isVisible());
}

TEST_F(ComfortWindow, OpeningReplacesTheTextAsOneEditToUndo) {
    const std::string before = form.Memo1.text();
    // Both files must give the same byte in the memo. C3 A4 is valid UTF-8 and becomes E4; a lone
    // E4 is not, so that file is read as Windows-1252 and the byte stays.
    write("show.txt", "rollergirl\n\xC3\xA4\n"); // UTF-8
    write("old.txt", "vorn\n\xE4\n");            // Windows-1252
    ASSERT_TRUE(window.openScript(path("show.txt")));
    EXPECT_EQ(form.Memo1.text(), "rollergirl\n\xE4\n");
    EXPECT_EQ(window.windowTitle(), "show.txt" + dash + "Ombrelay");
    ASSERT_TRUE(window.openScript(path("old.txt")));
    EXPECT_EQ(form.Memo1.text(), "vorn\n\xE4\n");
    EXPECT_EQ(window.windowTitle(), "old.txt" + dash + "Ombrelay");

    // Each opened file is one undo step, so two undos lead back past both files.
    form.Memo1.undo();
    EXPECT_EQ(form.Memo1.text(), "rollergirl\n\xE4\n");
    form.Memo1.undo();
    EXPECT_EQ(form.Memo1.text(), before) << "the built-in script comes back";
    EXPECT_TRUE(problems.empty());

    // Qt reads "[*]" in a title as its mark for changes; a file may be named so.
    write("[*].txt", "say\n");
    ASSERT_TRUE(window.openScript(path("[*].txt")));
    // The native window exists only once the window is shown. Its title is the one to check,
    // because windowTitle() returns the text as it was set, before Qt handles the mark.
    window.show();
    ASSERT_NE(window.windowHandle(), nullptr);
    EXPECT_EQ(window.windowHandle()->title(), "[*].txt" + dash + "Ombrelay");
}

TEST_F(ComfortWindow, AFileThatCannotBeOpenedChangesNothing) {
    write("show.txt", "say\nshown\n");
    ASSERT_TRUE(window.openScript(path("show.txt")));
    // An edit of the user's own, which the failed attempts below must neither remove nor bury
    // under another undo step.
    form.Memo1.type("typed");
    // One byte over the limit, the smallest file that has to be refused.
    write("big.txt", QByteArray(maxScriptBytes + 1, 'a'));
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    const std::string text = form.Memo1.text();
    const QString title = window.windowTitle();
    for (const char* name : {"missing.txt", "folder", "big.txt"}) {
        // Cleared for each name, so that exactly one report is expected and it must mention this
        // file.
        problems.clear();
        EXPECT_FALSE(window.openScript(path(name))) << name;
        ASSERT_EQ(problems.size(), 1u) << name;
        EXPECT_TRUE(problems[0].contains(name)) << problems[0].toStdString();
        EXPECT_EQ(form.Memo1.text(), text) << name;
        EXPECT_EQ(window.windowTitle(), title) << name;
    }
    form.Memo1.undo();
    EXPECT_EQ(form.Memo1.text(), "say\nshown\n") << "the last edit to undo is still the typing";
}

TEST_F(ComfortWindow, SaveAsksWhereOnlyUntilAFileIsNamed) {
    EXPECT_EQ(window.windowTitle(), "Ombrelay");
    // In Windows-1252, E4 is ä and 80 is the euro sign. Saved as UTF-8 they become C3 A4 and E2 82
    // AC.
    form.Memo1.load("say\n\xE4\x80\n");
    // An empty path stands for a cancelled dialog. The question still counts as asked, which is
    // why the next save brings the counter to 2.
    saveAnswers = {""};
    EXPECT_FALSE(window.save()) << "cancelled";
    EXPECT_EQ(window.windowTitle(), "Ombrelay");

    saveAnswers = {path("show.txt")};
    action(QKeySequence(Qt::CTRL | Qt::Key_S))->trigger();
    EXPECT_EQ(saveAsked, 2);
    EXPECT_EQ(contents("show.txt"), "say\n\xC3\xA4\xE2\x82\xAC\n") << "UTF-8";
    EXPECT_EQ(window.windowTitle(), "show.txt" + dash + "Ombrelay");

    // After load() the caret is at the end, so the typed word becomes the end of the file.
    form.Memo1.type("more");
    action(QKeySequence(Qt::CTRL | Qt::Key_S))->trigger();
    EXPECT_EQ(saveAsked, 2) << "the named file is saved without a question";
    EXPECT_TRUE(contents("show.txt").endsWith("more"));

    saveAnswers = {path("copy.txt")};
    action(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S))->trigger();
    EXPECT_EQ(saveAsked, 3) << "Save As always asks";
    EXPECT_EQ(contents("copy.txt"), contents("show.txt"));
    EXPECT_EQ(window.windowTitle(), "copy.txt" + dash + "Ombrelay");
    // A window that was never shown may have no native handle; the plain title is compared then.
    EXPECT_EQ(window.windowHandle() ? window.windowHandle()->title() : window.windowTitle(),
              "copy.txt" + dash + "Ombrelay");
    EXPECT_TRUE(problems.empty());
}

TEST_F(ComfortWindow, AFailedSaveSaysSoAndKeepsTheNameAndTheOldFile) {
    write("show.txt", "old\n");
    ASSERT_TRUE(window.openScript(path("show.txt")));
    form.Memo1.type("new");
    // The folder "gone" does not exist, so the file cannot be created.
    saveAnswers = {path("gone/new.txt")};
    EXPECT_FALSE(window.saveAs());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].startsWith("The script was not saved")) << problems[0].toStdString();
    EXPECT_EQ(window.windowTitle(), "show.txt" + dash + "Ombrelay");
    EXPECT_EQ(contents("show.txt"), "old\n");
    // The text must still count as unsaved after the failure, or closing the window would lose it
    // without a question.
    EXPECT_TRUE(window.scriptFile().differsFrom(form.Memo1.text()));
}

// A drag over the editor and its drop, as the platform sends them.
bool drop(QWidget* editor, QMimeData& data) {
    const QPointF at(20, 20);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
    // A refused drag never becomes a drop, so the drop event is not sent. The mime data stays the
    // caller's, since the events only point to it.
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &dropped);
    return dropped.isAccepted();
}

TEST_F(ComfortWindow, DroppingAFileOnTheEditorOpensIt) {
    EXPECT_TRUE(window.editor()->acceptDrops());
    write("show.txt", "superman\nthink\n");
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(path("show.txt"))});
    ASSERT_TRUE(drop(window.editor(), file));
    EXPECT_EQ(form.Memo1.text(), "superman\nthink\n");
    EXPECT_EQ(window.windowTitle(), "show.txt" + dash + "Ombrelay");
    // A dropped file replaces the text as an edit, so the previous text can be brought back.
    EXPECT_TRUE(form.Memo1.canUndo());

    // Text, two files or a remote one are not a file to open.
    QMimeData text;
    text.setText(path("show.txt"));
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(path("show.txt")), QUrl::fromLocalFile(path("show.txt"))});
    QMimeData remote;
    remote.setUrls({QUrl("https://example.org/show.txt")});
    // The file gets new contents on disk. If one of the three drops opened it after all, "changed"
    // would appear in the editor.
    write("show.txt", "changed\n");
    for (QMimeData* data : {&text, &two, &remote}) {
        drop(window.editor(), *data);
        EXPECT_EQ(form.Memo1.text().find("changed"), std::string::npos);
    }
    EXPECT_NE(form.Memo1.text().find(path("show.txt").toStdString()), std::string::npos)
        << "dropped text goes into the editor as before";
    EXPECT_EQ(window.windowTitle(), "show.txt" + dash + "Ombrelay");
}

TEST_F(ComfortWindow, TheEditorsContextMenuListsTheShortcuts) {
    // The caller owns the menu it is given, so the pointer deletes it. The comfort actions belong
    // to the window and outlive it.
    std::unique_ptr<QMenu> menu(window.editor()->createContextMenu());
    ASSERT_NE(menu, nullptr);
    for (QAction* comfort : window.comfortActions())
        EXPECT_TRUE(menu->actions().contains(comfort)) << comfort->text().toStdString();
}

TEST_F(ComfortWindow, ClosingAsksOnlyForANamedScriptThatDiffers) {
    // named opens the file first, edit types into it, and answer is the reply if the question
    // comes. The rest is what must follow.
    struct Case {
        const char* name;
        bool named;
        bool edit;
        Prompts::Unsaved answer;
        bool asked, closes;
        QByteArray fileAfter;
    };
    // Where no question is expected the answer is Cancel, so an unwanted one would also keep the
    // window open. Opening leaves the caret at the start, so typing "hi" turns "say" into "hisay".
    const Case cases[] = {
        {"no file, edited", false, true, Prompts::Unsaved::Cancel, false, true, "say\n"},
        {"file, unchanged", true, false, Prompts::Unsaved::Cancel, false, true, "say\n"},
        {"file, edited, cancel", true, true, Prompts::Unsaved::Cancel, true, false, "say\n"},
        {"file, edited, discard", true, true, Prompts::Unsaved::Discard, true, true, "say\n"},
        {"file, edited, save", true, true, Prompts::Unsaved::Save, true, true, "hisay\n"},
    };
    for (const Case& c : cases) {
        // Each case closes a window of its own. The clock is declared first because the window
        // refers to it until it is destroyed.
        VirtualClock caseClock;
        StageWindow closing(caseClock);
        // Takes over the fixture's prompts, so the questions of this window are counted and
        // answered there too.
        closing.prompts = window.prompts;
        write("show.txt", "say\n");
        if (c.named) {
            ASSERT_TRUE(closing.openScript(path("show.txt")));
        }
        if (c.edit) closing.form().Memo1.type("hi");
        unsavedAsked = 0;
        unsavedAnswer = c.answer;
        closing.show();
        // close() returns false when the window refuses to close, as it must after Cancel.
        EXPECT_EQ(closing.close(), c.closes) << c.name;
        EXPECT_EQ(unsavedAsked, c.asked ? 1 : 0) << c.name;
        EXPECT_EQ(contents("show.txt"), c.fileAfter) << c.name;
    }
}

TEST_F(ComfortWindow, CtrlZAfterParseBringsTheParsedTextBack) {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    form.Memo1.load("rollergirl\nsay\nhi\n");
    window.button()->click();
    EXPECT_EQ(form.Memo1.text(), "");
    // The girl starts with two lines, and "say" and "hi" make four. "rollergirl" only selects her.
    EXPECT_EQ(form.bobgirl->script.Count(), 4);
    QTest::keyClick(window.editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form.Memo1.text(), "rollergirl\nsay\nhi\n");
    EXPECT_EQ(form.bobgirl->script.Count(), 4) << "the actors keep what they were given";
}

TEST_F(ComfortWindow, TheTempoBarsTooltipShowsTheBeatPeriod) {
    using Step = TScrollBar::Step;
    // The tooltip follows the beat's period, not the bar's position, and the two differ until the
    // first move.
    EXPECT_EQ(window.tempoBar()->toolTip(), "Beat period: 500 ms") << "the bar shows 400 at first";
    // The steps build on each other from 400, so their order matters: ToMin leads to 1, and a page
    // from there to 2.
    const struct {
        Step step;
        int periodMs;
    } moves[] = {{Step::LineMore, 401}, {Step::LineLess, 400}, {Step::LineLess, 399},
                 {Step::ToMin, 1},      {Step::PageMore, 2},   {Step::ToMax, 1000}};
    for (const auto& move : moves) {
        form.ScrollBar1.step(move.step);
        EXPECT_EQ(form.beat.Interval(), move.periodMs);
        EXPECT_EQ(window.tempoBar()->toolTip(),
                  "Beat period: " + QString::number(move.periodMs) + " ms");
    }
    parse("freeze\n");
    // The last move left the bar at 1000, so one line less is 999.
    form.ScrollBar1.step(Step::LineLess);
    EXPECT_EQ(window.tempoBar()->toolTip(), "Beat period: 999 ms")
        << "frozen, the period still moves";
}

} // namespace
