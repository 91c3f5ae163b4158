// The desktop editor's mouse, wheel, drops, context menu, blink and
// accessibility, and that the widget shows exactly the core's painting of
// the model.

#include "EditorFixture.h"
#include "Pixels.h"
#include "WaitFor.h"

#include "desktop/QtBitmap.h"
#include "platform/EditorPainter.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QWheelEvent>

#include <memory>
#include <vector>

namespace {

constexpr auto shift = Qt::ShiftModifier;

TEST_F(Editor, ClicksDragsAndShiftClicksSelectBytes) {
    load("say hello\nbanannas-vorn", 0, 0); // rows "say hello", "banannas-v", "orn"
    QTest::mouseClick(view, Qt::LeftButton, {}, pointOf(4));
    EXPECT_EQ(memo.caret(), 4u);
    EXPECT_FALSE(memo.hasSelection());
    // A shifted click moves the caret and leaves the anchor at 4, where the plain click put both.
    QTest::mouseClick(view, Qt::LeftButton, shift, pointOf(12));
    EXPECT_EQ(memo.anchor(), 4u);
    EXPECT_EQ(memo.caret(), 12u);

    // Sent one event at a time, since mouseClick would release the button before the move.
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
    // Offset 20 is already the start of "orn" on the next row, so a click far right of this row
    // must stop at 19 to keep the caret on it.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(64, pointOf(12).y()));
    EXPECT_EQ(memo.caret(), 19u); // before the wrapped row's last byte
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(30, 370));
    EXPECT_EQ(memo.caret(), memo.size());
}

TEST_F(Editor, DoubleClickSelectsAWordAndTripleClickALine) {
    load("say hello you\nnext", 0, 0);
    // Qt delivers a double click as press, release and a MouseButtonDblClick in place of the
    // second press. A third click has no type of its own and arrives as a plain press, so the view
    // has to tell it by the time since the double click.
    mouseEvent(QEvent::MouseButtonPress, pointOf(5), Qt::LeftButton);
    mouseEvent(QEvent::MouseButtonRelease, pointOf(5), Qt::NoButton);
    mouseEvent(QEvent::MouseButtonDblClick, pointOf(5), Qt::LeftButton);
    EXPECT_EQ(memo.selectedText(), "hello");
    // A drag after it grows by whole words, either way.
    mouseEvent(QEvent::MouseMove, pointOf(11), Qt::LeftButton);
    EXPECT_EQ(memo.selectedText(), "hello you");
    // Dragging left of the word swaps the ends: the anchor must go behind "hello", to 9, so that
    // the word stays selected while the caret takes 0, the start of "say".
    mouseEvent(QEvent::MouseMove, pointOf(1), Qt::LeftButton);
    EXPECT_EQ(memo.selectedText(), "say hello");
    EXPECT_EQ(memo.caret(), 0u);
    mouseEvent(QEvent::MouseButtonRelease, pointOf(1), Qt::NoButton);

    mouseEvent(QEvent::MouseButtonDblClick, pointOf(5), Qt::LeftButton);
    mouseEvent(QEvent::MouseButtonRelease, pointOf(5), Qt::NoButton);
    // The third press takes bytes 0 to 14, the line with its newline. At 15 the pointer is in the
    // second line, which is added whole, up to the end of the text at 18.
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
    // There must be enough rows above for the scrolling to go on through the whole wait; at row 0
    // it would stop by itself and the check after the release would prove nothing.
    ASSERT_GT(top, 30u);
    mouseEvent(QEvent::MouseButtonPress, pointOf(memo.rowStart(top + 1)), Qt::LeftButton);
    // The move itself scrolls the first row; the further ones come with time, without more mouse
    // events.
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
    // The caret has followed to the row that scrolled in at the top.
    EXPECT_EQ(memo.rowOf(memo.caret()), stopped);
}

TEST_F(Editor, TheWheelScrollsTheRowsAndLeavesTheCaret) {
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "x\n";
    load(text, 0, 0);
    // Qt counts the wheel in eighths of a degree, 120 to a usual notch, and a negative value turns
    // towards the user, which scrolls down.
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
    // 28 rows fit in the view, so the top row can go no further than the row count less 28.
    EXPECT_EQ(view->viewState().topRow, memo.rowCount() - 28);
    EXPECT_EQ(memo.caret(), 0u);
}

TEST_F(Editor, DroppedTextGoesWhereItFalls) {
    // The selected "sa" must survive: the drop goes in at the pointer, not over the selection. The
    // snowman becomes one question mark, so two bytes go in at 4 and the caret ends at 6.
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

// Null when the menu has no such text. The tests trigger the result unchecked, so the text must
// match to the letter, ampersand included.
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
    // Built again because Cut was disabled in the menu made before there was a selection, and
    // triggering a disabled action does nothing.
    menu.reset(view->createContextMenu());
    menuAction(menu.get(), "Cu&t")->trigger();
    EXPECT_EQ(memo.text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "say hello");

    menu.reset(view->createContextMenu());
    EXPECT_EQ(menuItems(menu.get())[0], (std::pair<QString, bool>{"&Undo", true}));
    EXPECT_TRUE(menuAction(menu.get(), "&Paste")->isEnabled());
    menuAction(menu.get(), "&Paste")->trigger();
    // Two pastes are two steps of undo: the single Undo below takes back the second and keeps the
    // first.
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
    // The view's own nine entries, a separator and these two make 12. The menu shows the very
    // actions it was given, and with an empty list the separator goes too.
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

    // A right click opens it at the pointer; closing it deletes it.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
                            view->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(view, &click);
    QPointer<QMenu> shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->actions().size(), 9);
    EXPECT_EQ(shown->pos(), view->mapToGlobal(QPoint(10, 10)));
    shown->close();
    // A deferred deletion waits for the event loop to get to it; no loop runs here, so the pending
    // ones are delivered by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    // Opened from the keyboard, the menu goes under the caret, and the event's own position, 30,
    // 30, is passed over.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(30, 30),
                          view->mapToGlobal(QPoint(30, 30)));
    QApplication::sendEvent(view, &key);
    shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pos(), view->mapToGlobal(view->caretRect().bottomLeft()));
    shown->close();
}

TEST_F(Editor, TheCaretBlinksWhileFocusedAndShowsAtOnceAfterAKey) {
    load("say", 3, 3);
    // The flash time is a whole cycle, so the caret is on for 50 ms and off for 50.
    QApplication::setCursorFlashTime(100);
    view->refresh(); // restarts the blink at the new pace
    EXPECT_TRUE(view->viewState().caretVisible);
    // Waits, not sleeps: a loaded machine (the sanitizers) may run late.
    const auto caretShown = [&] { return view->viewState().caretVisible; };
    EXPECT_TRUE(waitFor([&] { return !caretShown(); }, 2000));
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_TRUE(caretShown()); // at once after a key
    EXPECT_TRUE(waitFor([&] { return !caretShown(); }, 2000));
    EXPECT_TRUE(waitFor(caretShown, 2000)); // and on blinking

    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->show();
    other->setFocus();
    EXPECT_FALSE(view->viewState().focused);
}

TEST_F(Editor, AccessibilityToolsReadAndSelectItsText) {
    // One byte is one character here, so accessible offsets equal the memo's: 7 characters, a
    // newline and 13 more make 21.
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
    // Offsets outside the text are cut to its ends: -5 reads as 0, and 99 below as 21.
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

    // A start behind the end is kept as a backward selection: the start becomes the anchor, the
    // end the caret.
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
    // The view scrolls as little as it can. Byte 100 is in row 50, which comes to rest at the
    // bottom of the 28 rows, so 23 is on top; byte 10 is in row 5, above the view by then, and
    // that row becomes the top.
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
    // Makes the text taller than the 28 visible rows, so that the case with the caret at the end
    // has to scroll.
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
        // The grab holds the whole widget with its border; contentsRect cuts out the inside before
        // it is compared. No events may run between the grab and the paint below, or the blinking
        // caret could differ between them.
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
