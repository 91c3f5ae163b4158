// The desktop editor: what each key, click, wheel turn, drop and input-method
// commit does to the model, and that the widget shows exactly the core's
// painting of it.

#include "Pixels.h"

#include "desktop/EditorView.h"
#include "desktop/QtBitmap.h"
#include "desktop/QtText.h"
#include "platform/EditorPainter.h"
#include "platform/Glyphs.h"
#include "platform/Memo.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Move = EditorModel::Move;

// The window's editor, alone in a shown, active window.
class Editor : public ::testing::Test {
  protected:
    QWidget window;
    TMemo memo;
    EditorView* view = new EditorView(memo, &window);

    void SetUp() override {
        QApplication::setCursorFlashTime(0); // a steady caret, so pictures compare
        view->setGeometry(0, 0, 65, 377);
        window.resize(65, 377);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        view->setFocus();
        ASSERT_TRUE(view->hasFocus());
    }
    void TearDown() override { QApplication::setCursorFlashTime(1000); }

    void load(std::string_view text, size_t anchor, size_t caret) {
        memo.load(text);
        memo.select(anchor, caret);
        view->refresh();
    }
    // The centre of the cell of the byte at `position` as shown.
    QPoint pointOf(size_t position) {
        const size_t saved = memo.caret(), savedAnchor = memo.anchor();
        memo.setCaret(position);
        const QRect caret = view->caretRect();
        memo.select(savedAnchor, saved);
        return caret.center() + QPoint(1, 0);
    }
    void mouseEvent(QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
                    Qt::KeyboardModifiers modifiers = {}) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)), button, buttons,
                          modifiers);
        QApplication::sendEvent(view, &event);
    }
};

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = {};
    QString text = {}; // what the key types, when not what QTest makes of it
};

void press(QWidget* widget, const Key& key) {
    if (key.text.isNull())
        QTest::keyClick(widget, key.key, key.modifiers);
    else
        QTest::sendKeyEvent(QTest::Click, widget, key.key, key.text, key.modifiers);
}

struct KeyCase {
    const char* name;
    std::string text;
    size_t anchor, caret;
    std::vector<Key> keys;
    std::string expectedText;
    size_t expectedAnchor, expectedCaret;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class EditorKeys : public Editor, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditorKeys, ChangeTheModelAsTheKeySays) {
    const KeyCase& c = GetParam();
    load(c.text, c.anchor, c.caret);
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

TEST_F(Editor, PageDownAndUpMoveByTheRowsInViewAndScrollWithThem) {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "x\n"; // row i starts at 2 i
    load(text, 0, 0);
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
    EXPECT_EQ(view->viewState().topRow, 40u - 28u + 1u);
    QTest::keyClick(view, Qt::Key_Home, control);
    EXPECT_EQ(view->viewState().topRow, 0u);
    // A parse deletes rows from the top: the view follows the caret.
    QTest::keyClick(view, Qt::Key_End, control);
    memo.deleteLeadingRows(memo.lineCount());
    view->refresh();
    EXPECT_EQ(view->viewState().topRow, 0u);
}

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
    load("d\xe9j\xe0 vu", 2, 6);
    QApplication::clipboard()->setText(QString::fromUtf8("\xe2\x98\x83\r\nb\xc3\xa9"));
    QTest::keyClick(view, c.key.key, c.key.modifiers);
    EXPECT_EQ(memo.text(), c.expectedText);
    EXPECT_EQ(QApplication::clipboard()->text(), c.expectedClipboard);
}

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

TEST_F(Editor, CopyWithoutASelectionLeavesTheClipboard) {
    load("say", 1, 1);
    QApplication::clipboard()->setText("kept");
    QTest::keyClick(view, Qt::Key_C, control);
    QTest::keyClick(view, Qt::Key_X, control);
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
    EXPECT_EQ(memo.text(), "say");
}

TEST_F(Editor, ClicksDragsAndShiftClicksSelectBytes) {
    load("say hello\nbanannas-vorn", 0, 0); // rows "say hello", "banannas-v", "orn"
    QTest::mouseClick(view, Qt::LeftButton, {}, pointOf(4));
    EXPECT_EQ(memo.caret(), 4u);
    EXPECT_FALSE(memo.hasSelection());
    QTest::mouseClick(view, Qt::LeftButton, shift, pointOf(12));
    EXPECT_EQ(memo.anchor(), 4u);
    EXPECT_EQ(memo.caret(), 12u);

    mouseEvent(QEvent::MouseButtonPress, pointOf(1), Qt::LeftButton);
    mouseEvent(QEvent::MouseMove, pointOf(21), Qt::LeftButton);
    EXPECT_EQ(memo.anchor(), 1u);
    EXPECT_EQ(memo.caret(), 21u);
    mouseEvent(QEvent::MouseButtonRelease, pointOf(21), Qt::NoButton);
    // Moving without a button held selects nothing more.
    mouseEvent(QEvent::MouseMove, pointOf(3), Qt::NoButton);
    EXPECT_EQ(memo.caret(), 21u);
    // Far left of a row and far right of it.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(1, pointOf(12).y()));
    EXPECT_EQ(memo.caret(), 10u);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(64, pointOf(12).y()));
    EXPECT_EQ(memo.caret(), 19u); // before the wrapped row's last byte
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(30, 370));
    EXPECT_EQ(memo.caret(), memo.size());
}

TEST_F(Editor, DoubleClickSelectsAWordAndTripleClickALine) {
    load("say hello you\nnext", 0, 0);
    mouseEvent(QEvent::MouseButtonPress, pointOf(5), Qt::LeftButton);
    mouseEvent(QEvent::MouseButtonRelease, pointOf(5), Qt::NoButton);
    mouseEvent(QEvent::MouseButtonDblClick, pointOf(5), Qt::LeftButton);
    EXPECT_EQ(memo.selectedText(), "hello");
    // A drag after it grows by whole words, either way.
    mouseEvent(QEvent::MouseMove, pointOf(11), Qt::LeftButton);
    EXPECT_EQ(memo.selectedText(), "hello you");
    mouseEvent(QEvent::MouseMove, pointOf(1), Qt::LeftButton);
    EXPECT_EQ(memo.selectedText(), "say hello");
    EXPECT_EQ(memo.caret(), 0u);
    mouseEvent(QEvent::MouseButtonRelease, pointOf(1), Qt::NoButton);

    mouseEvent(QEvent::MouseButtonDblClick, pointOf(5), Qt::LeftButton);
    mouseEvent(QEvent::MouseButtonRelease, pointOf(5), Qt::NoButton);
    mouseEvent(QEvent::MouseButtonPress, pointOf(5), Qt::LeftButton);
    EXPECT_EQ(memo.selectedText(), "say hello you\n");
    mouseEvent(QEvent::MouseMove, pointOf(15), Qt::LeftButton);
    EXPECT_EQ(memo.selectedText(), "say hello you\nnext");
    mouseEvent(QEvent::MouseButtonRelease, pointOf(15), Qt::NoButton);

    // Long after the double click a press is a plain click again.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    mouseEvent(QEvent::MouseButtonPress, pointOf(5), Qt::LeftButton);
    EXPECT_FALSE(memo.hasSelection());
}

TEST_F(Editor, DraggingAboveTheRowsScrollsUpOneRowAtATime) {
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "x\n";
    load(text, text.size(), text.size());
    const size_t top = view->viewState().topRow;
    ASSERT_GT(top, 30u);
    mouseEvent(QEvent::MouseButtonPress, pointOf(memo.rowStart(top + 1)), Qt::LeftButton);
    mouseEvent(QEvent::MouseMove, QPoint(10, -5), Qt::LeftButton);
    EXPECT_EQ(view->viewState().topRow, top - 1);
    // Held there, it goes on.
    QTest::qWait(300);
    EXPECT_LT(view->viewState().topRow, top - 2);
    mouseEvent(QEvent::MouseButtonRelease, QPoint(10, -5), Qt::NoButton);
    const size_t stopped = view->viewState().topRow;
    QTest::qWait(150);
    EXPECT_EQ(view->viewState().topRow, stopped);
    EXPECT_EQ(memo.anchor(), memo.rowStart(top + 1));
    EXPECT_EQ(memo.rowOf(memo.caret()), stopped);
}

TEST_F(Editor, TheWheelScrollsTheRowsAndLeavesTheCaret) {
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "x\n";
    load(text, 0, 0);
    const auto wheel = [&](int eighths) {
        QWheelEvent event(QPointF(20, 20), view->mapToGlobal(QPointF(20, 20)), QPoint(),
                          QPoint(0, eighths), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(view, &event);
    };
    const size_t lines = static_cast<size_t>(QApplication::wheelScrollLines());
    wheel(-120);
    EXPECT_EQ(view->viewState().topRow, lines);
    wheel(-60); // half a notch: nothing yet
    EXPECT_EQ(view->viewState().topRow, lines);
    wheel(-60);
    EXPECT_EQ(view->viewState().topRow, 2 * lines);
    wheel(120 * 100);
    EXPECT_EQ(view->viewState().topRow, 0u);
    wheel(-120 * 100); // no further than the last row at the bottom
    EXPECT_EQ(view->viewState().topRow, memo.rowCount() - 28);
    EXPECT_EQ(memo.caret(), 0u);
}

TEST_F(Editor, InputMethodCommitsAreOneEditAndTheCandidatesSitAtTheCaret) {
    load("say", 3, 3);
    QInputMethodEvent compose(QString::fromUtf8("\xe6\x97\xa5"), {});
    QApplication::sendEvent(view, &compose);
    EXPECT_EQ(memo.text(), "say"); // composing changes nothing yet
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("\xe6\x97\xa5\xc3\xa9!"));
    QApplication::sendEvent(view, &commit);
    EXPECT_EQ(memo.text(), "say?\xe9!");
    memo.undo();
    EXPECT_EQ(memo.text(), "say");
    memo.redo();

    const QRect caret = view->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_EQ(caret, view->caretRect());
    EXPECT_EQ(caret.left(), view->contentsRect().left() + TMemo::margin +
                                glyphs::textWidth(std::string_view("say?\xe9!")));
    EXPECT_EQ(caret.height(), glyphs::lineHeight);
    EXPECT_TRUE(view->inputMethodQuery(Qt::ImEnabled).toBool());

    load("one\nsay \xe9t\xe9\nend", 6, 9);
    EXPECT_EQ(view->inputMethodQuery(Qt::ImSurroundingText).toString(),
              QString::fromUtf8("say \xc3\xa9t\xc3\xa9"));
    EXPECT_EQ(view->inputMethodQuery(Qt::ImAnchorPosition).toInt(), 2);
    EXPECT_EQ(view->inputMethodQuery(Qt::ImCursorPosition).toInt(), 5);
    EXPECT_EQ(view->inputMethodQuery(Qt::ImCurrentSelection).toString(),
              QString::fromUtf8("y \xc3\xa9"));
}

TEST_F(Editor, DroppedTextGoesWhereItFalls) {
    load("say hello", 0, 2);
    QMimeData data;
    data.setText(QString::fromUtf8("\xe2\x98\x83 "));
    const QPoint at = pointOf(4);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(view, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(view, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction); // the source keeps its text
    EXPECT_EQ(memo.text(), "say ? hello");
    EXPECT_EQ(memo.caret(), 6u);

    QMimeData image;
    image.setImageData(QImage(2, 2, QImage::Format_RGB32));
    QDragEnterEvent refused(at, Qt::CopyAction, &image, Qt::LeftButton, {});
    QApplication::sendEvent(view, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

// The context menu's own actions by their text, the shortcut hint left out.
std::vector<std::pair<QString, bool>> menuItems(QMenu* menu) {
    std::vector<std::pair<QString, bool>> items;
    for (QAction* action : menu->actions())
        items.emplace_back(action->isSeparator() ? "-" : action->text().section('\t', 0, 0),
                           action->isEnabled());
    return items;
}

QAction* menuAction(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
        if (action->text().section('\t', 0, 0) == text) return action;
    return nullptr;
}

TEST_F(Editor, TheContextMenuEditsAndEndsWithTheExtraActions) {
    load("say hello", 9, 9);
    QApplication::clipboard()->clear();
    std::unique_ptr<QMenu> menu(view->createContextMenu());
    using Items = std::vector<std::pair<QString, bool>>;
    EXPECT_EQ(menuItems(menu.get()), (Items{{"&Undo", false},
                                            {"&Redo", false},
                                            {"-", true},
                                            {"Cu&t", false},
                                            {"&Copy", false},
                                            {"&Paste", false},
                                            {"Delete", false},
                                            {"-", true},
                                            {"Select All", true}}));

    menuAction(menu.get(), "Select All")->trigger();
    EXPECT_EQ(memo.selectedText(), "say hello");
    menu.reset(view->createContextMenu());
    menuAction(menu.get(), "Cu&t")->trigger();
    EXPECT_EQ(memo.text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "say hello");

    menu.reset(view->createContextMenu());
    EXPECT_EQ(menuItems(menu.get())[0], (std::pair<QString, bool>{"&Undo", true}));
    EXPECT_TRUE(menuAction(menu.get(), "&Paste")->isEnabled());
    menuAction(menu.get(), "&Paste")->trigger();
    menuAction(menu.get(), "&Paste")->trigger();
    EXPECT_EQ(memo.text(), "say hellosay hello");
    menuAction(menu.get(), "&Undo")->trigger();
    EXPECT_EQ(memo.text(), "say hello");
    memo.select(0, 4);
    menu.reset(view->createContextMenu());
    menuAction(menu.get(), "Delete")->trigger();
    EXPECT_EQ(memo.text(), "hello");
    EXPECT_TRUE(view->viewState().focused);

    QAction open("Open...");
    QAction save("Save...");
    view->setExtraActions({&open, &save});
    menu.reset(view->createContextMenu());
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 12);
    EXPECT_TRUE(actions[9]->isSeparator());
    EXPECT_EQ(actions[10], &open);
    EXPECT_EQ(actions[11], &save);
    view->setExtraActions({});
    menu.reset(view->createContextMenu());
    EXPECT_EQ(menu->actions().size(), 9);
}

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
    press(view, {Qt::Key_A, {}, "a"});
    QTest::keyClick(view, Qt::Key_Z, control);
    EXPECT_EQ(memo.text(), "say");
    EXPECT_EQ(stolen, 0);
    QTest::keyClick(view, Qt::Key_S, control);
    EXPECT_EQ(saved, 1);
}

TEST_F(Editor, TheCaretBlinksWhileFocusedAndShowsAtOnceAfterAKey) {
    load("say", 3, 3);
    QApplication::setCursorFlashTime(100);
    view->refresh(); // restarts the blink at the new pace
    EXPECT_TRUE(view->viewState().caretVisible);
    QTest::qWait(80);
    EXPECT_FALSE(view->viewState().caretVisible);
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_TRUE(view->viewState().caretVisible);
    QTest::qWait(130);
    EXPECT_TRUE(view->viewState().caretVisible); // off at 50, on again at 100

    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->show();
    other->setFocus();
    EXPECT_FALSE(view->viewState().focused);
}

TEST_F(Editor, AccessibilityToolsReadAndSelectItsText) {
    load("say \xe9t\xe9\nbanannas-vorn", 2, 6);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible->state().editable);
    EXPECT_TRUE(accessible->state().multiLine);
    EXPECT_EQ(accessible->text(QAccessible::Value),
              QString::fromUtf8("say \xc3\xa9t\xc3\xa9\nbanannas-vorn"));
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 21);
    EXPECT_EQ(text->cursorPosition(), 6);
    int start = -1, end = -1;
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(2, 6));
    EXPECT_EQ(text->text(4, 7), QString::fromUtf8("\xc3\xa9t\xc3\xa9"));
    EXPECT_EQ(text->text(-5, 2), "sa");
    EXPECT_EQ(text->text(19, 99), "rn");

    // Each byte's cell lies where the caret before it stands, and a point in
    // a cell's left half finds its offset.
    for (int offset : {0, 4, 8, 17, 18}) {
        const QRect cell = text->characterRect(offset);
        memo.setCaret(static_cast<size_t>(offset));
        EXPECT_EQ(cell.topLeft(), view->mapToGlobal(view->caretRect().topLeft())) << offset;
        EXPECT_EQ(text->offsetAtPoint(cell.topLeft() + QPoint(0, 5)), offset) << offset;
    }
    EXPECT_EQ(text->offsetAtPoint(view->mapToGlobal(QPoint(-10, -10))), -1);

    text->setSelection(0, 18, 9);
    EXPECT_EQ(memo.anchor(), 18u);
    EXPECT_EQ(memo.caret(), 9u);
    text->removeSelection(0);
    EXPECT_FALSE(memo.hasSelection());
    EXPECT_EQ(text->selectionCount(), 0);
    text->setCursorPosition(1000);
    EXPECT_EQ(memo.caret(), memo.size());

    std::string rows;
    for (int i = 0; i < 60; ++i)
        rows += "x\n"; // row i starts at 2 i
    load(rows, 0, 0);
    text->scrollToSubstring(100, 101);
    EXPECT_EQ(view->viewState().topRow, 50u - 28u + 1u);
    text->scrollToSubstring(10, 12);
    EXPECT_EQ(view->viewState().topRow, 5u);
    EXPECT_EQ(memo.caret(), 0u); // only the view moved
}

// What the widget shows is the frame and, inside it, exactly the core's
// picture of the model's state.
TEST_F(Editor, ShowsExactlyThePaintersPicture) {
    std::string text = "all\nbanannas-vorn\nxpos -$7fffffff\n\xe9t\xe9 \xc0 la plage\n";
    for (int i = 0; i < 30; ++i)
        text += "line " + std::to_string(i) + "\n";
    const struct {
        const char* name;
        size_t anchor, caret;
        bool focused;
    } cases[] = {
        {"caret at the start", 0, 0, true},
        {"selection across wraps", 6, 30, true},
        {"scrolled to the end", 40, text.size(), true},
        {"unfocused", 6, 30, false},
    };
    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->show();
    for (const auto& c : cases) {
        load(text, c.anchor, c.caret);
        if (c.focused)
            view->setFocus();
        else
            other->setFocus();
        const QImage shown = view->grab().toImage();
        const QRect area = view->contentsRect();
        Bitmap expected(area.width(), area.height());
        ASSERT_EQ(view->viewState().focused, c.focused);
        editorPainter::paint(expected, memo, view->viewState());
        EXPECT_TRUE(samePixels(toBitmap(shown.copy(area)), expected)) << c.name;
        EXPECT_TRUE(samePixels(view->picture(), expected)) << c.name;
        // The sunken border's one pixel all round is not the editor's white.
        EXPECT_EQ(area, view->rect().adjusted(1, 1, -1, -1));
        EXPECT_NE(shown.pixel(0, 0), 0xFFFFFFFFu);
    }
}

} // namespace
