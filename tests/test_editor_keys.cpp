// The desktop editor's keys, clipboard and input-method commits: what each
// does to the model, and that the window's shortcuts never take them.

#include "EditorFixture.h"

#include "desktop/QtText.h"
#include "platform/EditorPainter.h"
#include "platform/Glyphs.h"

#include <QAction>
#include <QClipboard>
#include <QInputMethodEvent>

#include <random>
#include <vector>

namespace {

// One row of the table: the text and selection to load, the keys to press in order, and what the
// model must hold afterwards. Anchor and caret count Windows-1252 bytes, with a line break as one,
// so caret 5 in "say\n\nhi" stands before the 'h'.
struct KeyCase {
    const char* name;
    std::string text;
    size_t anchor, caret;
    std::vector<Key> keys;
    std::string expectedText;
    size_t expectedAnchor, expectedCaret;
};

// GoogleTest finds this by argument-dependent lookup when it describes a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class EditorKeys : public Editor, public ::testing::WithParamInterface<KeyCase> {};

// Sends the keys to the view but reads the outcome from the memo, so a case covers both the key's
// translation and the edit or move it causes. In "banannas-vorn" the second row starts at byte 10:
// Home from 12 goes to 10, while End from 2 stops at 9, because position 10 already belongs to the
// next row.
TEST_P(EditorKeys, ChangeTheModelAsTheKeySays) {
    const KeyCase& c = GetParam();
    load(c.text, c.anchor, c.caret);
    // The keys share one model and history, so later ones act on what earlier ones left. In
    // UndoTypingAndDeleting, Left puts the caret at 4, Delete takes the 'b', and the undo brings
    // back that 'b' without touching the typing before it.
    for (const Key& key : c.keys)
        press(view, key);
    EXPECT_EQ(memo.text(), c.expectedText);
    EXPECT_EQ(memo.anchor(), c.expectedAnchor);
    EXPECT_EQ(memo.caret(), c.expectedCaret);
}

constexpr auto shift = Qt::ShiftModifier;
constexpr auto control = Qt::ControlModifier;
const Qt::KeyboardModifiers controlShift = Qt::ControlModifier | Qt::ShiftModifier;

// "banannas-vorn" shows as the rows "banannas-v" and "orn"; "say hello"
// fits one row.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditorKeys,
    ::testing::Values(
        KeyCase{
            "Types", "say", 3, 3, {{Qt::Key_A, {}, "a"}, {Qt::Key_B, shift, "B"}}, "sayaB", 5, 5},
        KeyCase{"TypingReplacesTheSelection", "say", 0, 2, {{Qt::Key_X, {}, "x"}}, "xy", 1, 1},
        KeyCase{"OutsideWindows1252IsAQuestionMark",
                "",
                0,
                0,
                {{Qt::Key_unknown, {}, QString::fromUtf8("\xc3\xa9\xe2\x82\xac\xd0\xb6")}},
                "\xe9\x80?",
                3,
                3},
        KeyCase{"ControlLettersTypeNothing",
                "ab",
                1,
                1,
                {{Qt::Key_B, control, "\x02"}, {Qt::Key_Escape, {}, "\x1b"}},
                "ab",
                1,
                1},
        KeyCase{
            "AltLettersTypeNothing", "ab", 1, 1, {{Qt::Key_F, Qt::AltModifier, "f"}}, "ab", 1, 1},
        KeyCase{"Backspace", "say", 2, 2, {{Qt::Key_Backspace}}, "sy", 1, 1},
        KeyCase{"BackspaceAtTheStart", "say", 0, 0, {{Qt::Key_Backspace}}, "say", 0, 0},
        KeyCase{"Delete", "say", 1, 1, {{Qt::Key_Delete}}, "sy", 1, 1},
        KeyCase{"DeleteTheSelection", "say hello", 2, 6, {{Qt::Key_Delete}}, "sallo", 2, 2},
        KeyCase{"Enter",
                "sayhi",
                3,
                3,
                {{Qt::Key_Return}, {Qt::Key_Enter, Qt::KeypadModifier}},
                "say\n\nhi",
                5,
                5},
        KeyCase{"ShiftEnter", "sayhi", 3, 3, {{Qt::Key_Return, shift}}, "say\nhi", 4, 4},
        KeyCase{"Arrows",
                "abc\nabc",
                1,
                1,
                {{Qt::Key_Down}, {Qt::Key_Right}, {Qt::Key_Up}, {Qt::Key_Left}},
                "abc\nabc",
                1,
                1},
        KeyCase{"UpOnTheFirstRowAndDownOnTheLastStay",
                "abc\nabc",
                5,
                5,
                {{Qt::Key_Down}, {Qt::Key_Up}, {Qt::Key_Up}},
                "abc\nabc",
                1,
                1},
        KeyCase{"LeftCollapsesASelectionToItsStart",
                "say hello",
                6,
                2,
                {{Qt::Key_Right}},
                "say hello",
                6,
                6},
        KeyCase{"ShiftArrowsExtend",
                "say\nhello",
                1,
                1,
                {{Qt::Key_Right, shift}, {Qt::Key_Down, shift}},
                "say\nhello",
                1,
                6},
        KeyCase{"HomeAndEndOfAWrappedRow",
                "banannas-vorn",
                12,
                12,
                {{Qt::Key_Home}},
                "banannas-vorn",
                10,
                10},
        KeyCase{"EndStaysOnItsRow", "banannas-vorn", 2, 2, {{Qt::Key_End}}, "banannas-vorn", 9, 9},
        KeyCase{"ShiftEndSelectsTheRow",
                "say\nhello",
                5,
                5,
                {{Qt::Key_End, shift}},
                "say\nhello",
                5,
                9},
        KeyCase{
            "ControlHomeAndEnd", "say\nhello", 5, 5, {{Qt::Key_Home, control}}, "say\nhello", 0, 0},
        KeyCase{"ControlShiftEnd",
                "say\nhello",
                1,
                1,
                {{Qt::Key_End, controlShift}},
                "say\nhello",
                1,
                9},
        KeyCase{"ControlRightByWords",
                "say hello you",
                0,
                0,
                {{Qt::Key_Right, control}, {Qt::Key_Right, control}},
                "say hello you",
                10,
                10},
        KeyCase{"ControlLeftByWords",
                "say hello you",
                13,
                13,
                {{Qt::Key_Left, control}, {Qt::Key_Left, controlShift}},
                "say hello you",
                10,
                4},
        KeyCase{"SelectAll", "say\nhello", 2, 2, {{Qt::Key_A, control}}, "say\nhello", 0, 9},
        KeyCase{"UndoTypingAndDeleting",
                "say",
                3,
                3,
                {{Qt::Key_A, {}, "a"},
                 {Qt::Key_B, {}, "b"},
                 {Qt::Key_Left},
                 {Qt::Key_Delete},
                 {Qt::Key_Z, control}},
                "sayab",
                4,
                4},
        KeyCase{"UndoThenRedoBothWays",
                "say",
                3,
                3,
                {{Qt::Key_A, {}, "a"},
                 {Qt::Key_Z, control},
                 {Qt::Key_Z, controlShift},
                 {Qt::Key_Z, control},
                 {Qt::Key_Y, control}},
                "saya",
                4,
                4},
        KeyCase{"TabTypesNothing", "say", 3, 3, {{Qt::Key_Tab, {}, "\t"}}, "say", 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The text has 200 bytes and 101 rows, since the last of its 100 line breaks leaves an empty one.
// Pages of 28 rows take the caret from 0 to 56 and, with Shift, on to 112 while the anchor stays
// at 56; a plain Page Up then returns to 56.
TEST_F(Editor, PageDownAndUpMoveByTheRowsInViewAndScrollWithThem) {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "x\n"; // row i starts at 2 i
    load(text, 0, 0);
    // Pinned to a plain number because the scrolling tests below write 28 out; a change in the
    // view's height or row height then shows here by itself.
    const size_t page = editorPainter::rowsInView(view->contentsRect().height());
    ASSERT_EQ(page, 28u);
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(memo.caret(), 2 * page);
    EXPECT_EQ(view->viewState().topRow, page);
    QTest::keyClick(view, Qt::Key_PageDown, shift);
    EXPECT_EQ(memo.anchor(), 2 * page);
    EXPECT_EQ(memo.caret(), 4 * page);
    QTest::keyClick(view, Qt::Key_PageUp);
    EXPECT_EQ(memo.caret(), 2 * page);
    EXPECT_EQ(view->viewState().topRow, page);
    // Five pages from row 28 would reach row 168, far past row 100, so the caret must stop at the
    // end of the text. The last page still fills the view: 101 - 28 gives top row 73.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(memo.caret(), memo.size()); // the final empty row
    EXPECT_EQ(view->viewState().topRow, memo.rowCount() - page);
}

TEST_F(Editor, TheCaretStaysInViewAsTextGrowsAndShrinks) {
    load("", 0, 0);
    for (int i = 0; i < 40; ++i) {
        press(view, {Qt::Key_A, {}, "a"});
        QTest::keyClick(view, Qt::Key_Return);
    }
    // Forty typed lines leave the caret on row 40, the empty row after the last break. For that to
    // be the bottom row of 28, the view must start at row 13.
    EXPECT_EQ(view->viewState().topRow, 40u - 28u + 1u);
    QTest::keyClick(view, Qt::Key_Home, control);
    EXPECT_EQ(view->viewState().topRow, 0u);
    // A parse deletes rows from the top: the view follows the caret.
    QTest::keyClick(view, Qt::Key_End, control);
    // Deleting lineCount rows empties the text although that count leaves out the final empty row,
    // because the last line's break goes with its line. The change is made on the model and not
    // through a key, so the view is refreshed before its top row is read.
    memo.deleteLeadingRows(memo.lineCount());
    view->refresh();
    EXPECT_EQ(view->viewState().topRow, 0u);
}

// One key pressed over the same selection. The expected clipboard is what it holds afterwards: the
// selected text for a copy or cut, and the earlier text for a paste, which must not alter it.
struct ClipboardCase {
    const char* name;
    Key key;
    std::string expectedText;
    QString expectedClipboard;
};

void PrintTo(const ClipboardCase& c, std::ostream* out) {
    *out << c.name;
}

class EditorClipboard : public Editor, public ::testing::WithParamInterface<ClipboardCase> {};

// "d\xe9j\xe0 vu" with "j\xe0 v" selected; the clipboard holds "\u2603\r\nb\u00e9".
TEST_P(EditorClipboard, CopiesCutsAndPastesThroughTheSystemsClipboard) {
    const ClipboardCase& c = GetParam();
    // Bytes 2 to 6 lie between "d\xe9" and "u". A cut joins those two ends, and a paste puts the
    // converted clipboard text between them.
    load("d\xe9j\xe0 vu", 2, 6);
    // Set anew for each case, so a copy that does nothing is caught by this text still being
    // there, and a paste has known text to insert.
    QApplication::clipboard()->setText(QString::fromUtf8("\xe2\x98\x83\r\nb\xc3\xa9"));
    QTest::keyClick(view, c.key.key, c.key.modifiers);
    EXPECT_EQ(memo.text(), c.expectedText);
    EXPECT_EQ(QApplication::clipboard()->text(), c.expectedClipboard);
}

// The same string as the test puts on the clipboard: pasting converts a copy for the model, while
// the clipboard keeps its snowman and its CR LF.
const QString snowman = QString::fromUtf8("\xe2\x98\x83\r\nb\xc3\xa9");
const QString selectedPart = QString::fromUtf8("j\xc3\xa0 v");

INSTANTIATE_TEST_SUITE_P(
    Keys, EditorClipboard,
    ::testing::Values(
        ClipboardCase{"ControlC", {Qt::Key_C, control}, "d\xe9j\xe0 vu", selectedPart},
        ClipboardCase{"ControlInsert", {Qt::Key_Insert, control}, "d\xe9j\xe0 vu", selectedPart},
        ClipboardCase{"ControlX", {Qt::Key_X, control}, "d\xe9u", selectedPart},
        ClipboardCase{"ShiftDelete", {Qt::Key_Delete, shift}, "d\xe9u", selectedPart},
        // Outside Windows-1252 is "?"; CR LF one line break.
        ClipboardCase{"ControlV", {Qt::Key_V, control}, "d\xe9?\nb\xe9u", snowman},
        ClipboardCase{"ShiftInsert", {Qt::Key_Insert, shift}, "d\xe9?\nb\xe9u", snowman}),
    [](const auto& info) { return std::string(info.param.name); });

// With anchor and caret both at 1 there is nothing to copy, and writing an empty string would wipe
// what was copied earlier. Ctrl+X must also leave the text alone instead of taking a neighbouring
// byte.
TEST_F(Editor, CopyWithoutASelectionLeavesTheClipboard) {
    load("say", 1, 1);
    QApplication::clipboard()->setText("kept");
    QTest::keyClick(view, Qt::Key_C, control);
    QTest::keyClick(view, Qt::Key_X, control);
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
    EXPECT_EQ(memo.text(), "say");
}

TEST_F(Editor, InputMethodCommitsAreOneEditAndTheCandidatesSitAtTheCaret) {
    load("say", 3, 3);
    // The constructor's string is preedit text, which the input method may still change or cancel;
    // only a commit string is final.
    QInputMethodEvent compose(QString::fromUtf8("\xe6\x97\xa5"), {});
    QApplication::sendEvent(view, &compose);
    EXPECT_EQ(memo.text(), "say"); // composing changes nothing yet
    QInputMethodEvent commit;
    // Three characters in one commit: the first has no Windows-1252 byte and becomes '?', the
    // second becomes 0xE9. The single undo below has to remove all three together.
    commit.setCommitString(QString::fromUtf8("\xe6\x97\xa5\xc3\xa9!"));
    QApplication::sendEvent(view, &commit);
    EXPECT_EQ(memo.text(), "say?\xe9!");
    memo.undo();
    EXPECT_EQ(memo.text(), "say");
    memo.redo();

    const QRect caret = view->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_EQ(caret, view->caretRect());
    // The caret's x is the contents edge, the margin and the width of the bytes before it. The
    // width is that of the stored text, so it counts the '?' and not the character the input
    // method sent.
    EXPECT_EQ(caret.left(), view->contentsRect().left() + TMemo::margin +
                                glyphs::textWidth(std::string_view("say?\xe9!")));
    EXPECT_EQ(caret.height(), glyphs::lineHeight);
    EXPECT_TRUE(view->inputMethodQuery(Qt::ImEnabled).toBool());

    // The input method sees the caret's line alone, with positions counted from its start. That
    // line begins at byte 4, so anchor 6 and caret 9 become 2 and 5.
    load("one\nsay \xe9t\xe9\nend", 6, 9);
    EXPECT_EQ(view->inputMethodQuery(Qt::ImSurroundingText).toString(),
              QString::fromUtf8("say \xc3\xa9t\xc3\xa9"));
    EXPECT_EQ(view->inputMethodQuery(Qt::ImAnchorPosition).toInt(), 2);
    EXPECT_EQ(view->inputMethodQuery(Qt::ImCursorPosition).toInt(), 5);
    // A long line gives the input method only the part near the caret.
    load(std::string(5000, 'a') + "\n", 3000, 3000);
    // Every byte of the line is the same, so the string only proves the length; the cursor
    // position of 1024 shows that the 2048 characters lie half before and half after the caret.
    EXPECT_EQ(view->inputMethodQuery(Qt::ImSurroundingText).toString(), QString(2048, 'a'));
    EXPECT_EQ(view->inputMethodQuery(Qt::ImCursorPosition).toInt(), 1024);
    load("one\nsay \xe9t\xe9\nend", 6, 9);
    EXPECT_EQ(view->inputMethodQuery(Qt::ImCurrentSelection).toString(),
              QString::fromUtf8("y \xc3\xa9"));
}

// Qt first offers a key that matches a shortcut to the focused widget as a ShortcutOverride event,
// and runs the action only if the widget does not accept it. The editor has to claim Ctrl+Z, which
// it handles, and leave Ctrl+S to the window.
TEST_F(Editor, ItsKeysWinOverTheWindowsShortcuts) {
    load("say", 3, 3);
    int stolen = 0;
    QAction undoShortcut(&window);
    undoShortcut.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction saveShortcut(&window);
    saveShortcut.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    window.addAction(&undoShortcut);
    window.addAction(&saveShortcut);
    QObject::connect(&undoShortcut, &QAction::triggered, [&] { ++stolen; });
    int saved = 0;
    QObject::connect(&saveShortcut, &QAction::triggered, [&] { ++saved; });
    // Gives the undo something to take back, so "say" afterwards shows that the editor acted on
    // Ctrl+Z. The zero count alone would also fit a key that nobody received.
    press(view, {Qt::Key_A, {}, "a"});
    QTest::keyClick(view, Qt::Key_Z, control);
    EXPECT_EQ(memo.text(), "say");
    EXPECT_EQ(stolen, 0);
    QTest::keyClick(view, Qt::Key_S, control);
    EXPECT_EQ(saved, 1);
}

// Any mix of keys, clicks and drags keeps the caret in view and the
// editor's state within its text (the sanitizer build checks the rest).
TEST_F(Editor, RandomInputKeepsTheCaretInViewAndThePositionsInTheText) {
    const std::vector<Key> keys = {
        {Qt::Key_A, {}, "a"},
        {Qt::Key_Space, {}, " "},
        {Qt::Key_unknown, {}, QString::fromUtf8("\xe2\x98\x83")},
        {Qt::Key_Return},
        {Qt::Key_Backspace},
        {Qt::Key_Delete},
        {Qt::Key_Left, shift},
        {Qt::Key_Right, control},
        {Qt::Key_Up},
        {Qt::Key_Down, shift},
        {Qt::Key_PageUp},
        {Qt::Key_PageDown, shift},
        {Qt::Key_Home},
        {Qt::Key_End, controlShift},
        {Qt::Key_Z, control},
        {Qt::Key_Y, control},
        {Qt::Key_X, control},
        {Qt::Key_V, control},
        {Qt::Key_A, control},
    };
    // A fixed seed, so a failing step number can be reached again by running the same build.
    std::mt19937 random(14);
    // The 'w's form one line that wraps into many rows and the 300 breaks make many empty ones, so
    // the view has to scroll over both kinds.
    const std::string text = std::string(3000, 'w') + " banannas-vorn\n\n" + std::string(300, '\n');
    int reloads = 0;
    size_t deepestTop = 0;
    for (int step = 0; step < 3000; ++step) {
        // Select All and an edit empty it; start again from a random place.
        if (memo.size() < 100) {
            const size_t at = random() % text.size();
            load(text, at, at);
            ++reloads;
        }
        if (random() % 8 == 0) {
            // The remainder is unsigned, so it is cast before the offset is taken off; subtracting
            // first would wrap around. x runs from -10 to 79 and y from -20 to 399, which includes
            // points left of and above the view.
            const QPoint at(static_cast<int>(random() % 90) - 10,
                            static_cast<int>(random() % 420) - 20);
            mouseEvent(QEvent::MouseButtonPress, at, Qt::LeftButton,
                       random() % 2 ? Qt::ShiftModifier : Qt::NoModifier);
            mouseEvent(QEvent::MouseMove, at + QPoint(5, 13), Qt::LeftButton);
            mouseEvent(QEvent::MouseButtonRelease, at, Qt::NoButton);
        } else {
            press(view, keys[random() % keys.size()]);
        }
        ASSERT_LE(memo.caret(), memo.size()) << step;
        ASSERT_LE(memo.anchor(), memo.size()) << step;
        // Checked after each step and not once at the end, since a later key could bring the caret
        // back into view and hide the step that lost it. The visible rows are top to top + 27.
        const size_t top = view->viewState().topRow, caretRow = memo.rowOf(memo.caret());
        ASSERT_TRUE(caretRow >= top && caretRow < top + 28) << step;
        deepestTop = std::max(deepestTop, top);
    }
    // These two check the run itself: without a reload and a scroll past the first 28 rows, the
    // loop could pass having tried very little.
    EXPECT_GT(reloads, 0);
    EXPECT_GT(deepestTop, 28u) << "the view scrolled through the text";
}

} // namespace
