/*
 * Drives the real stage window through its widgets and checks what reaches the form model behind
 * them. The fixture builds the window on a virtual clock and wraps the beat handler with a
 * counter, so time passes only when a test advances it and beats can be counted exactly. Input
 * goes to the widgets as Qt events or straight into the model, and the results are read from the
 * form, from the clock's due times or from grabbed pixels. Tests that depend on focus or on the
 * shown layout call showActive() before anything else.
 */
#include "Pixels.h"

#include "desktop/EditorView.h"
#include "desktop/GlyphPainter.h"
#include "desktop/ParseButton.h"
#include "desktop/QtBitmap.h"
#include "desktop/StageView.h"
#include "desktop/StageWindow.h"
#include "desktop/TempoBar.h"
#include "platform/Canvas.h"
#include "platform/EditorPainter.h"
#include "platform/Exceptions.h"
#include "platform/Glyphs.h"
#include "platform/Memo.h"
#include "platform/VirtualClock.h"
#include "stage/Unit1.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Where a part of the tempo bar lies, as its style draws it.
QRect barPart(QScrollBar* bar, QStyle::SubControl part) {
    // initStyleOption is protected; a member pointer taken in a subclass reaches it.
    struct Access : QScrollBar {
        // Because initStyleOption is declared in QScrollBar, the member pointer has QScrollBar's
        // type and can be applied to a target that is not an Access.
        static void init(const QScrollBar* target, QStyleOptionSlider* option) {
            (target->*(&Access::initStyleOption))(option);
        }
    };
    QStyleOptionSlider option;
    // The option takes over the bar's current range and position, so a rectangle is right only
    // until the bar next moves.
    Access::init(bar, &option);
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// Copies the list into a vector, so that a whole script can be compared with a literal and printed
// when it differs.
std::vector<std::string> lines(const TStringList& list) {
    std::vector<std::string> result;
    for (int i = 0; i < list.Count(); ++i)
        result.push_back(list.Get(i));
    return result;
}

// The window on virtual time: nothing ticks unless the test advances the clock.
class Window : public ::testing::Test {
  protected:
    // Members are built in this order and destroyed in reverse. The window holds on to the clock,
    // and form and bar are taken from the window, so moving one up would use something not yet
    // built.
    VirtualClock clock;
    StageWindow window{clock};
    TForm1& form = window.form();
    TempoBar* const bar = window.tempoBar();
    int beats = 0;

    void SetUp() override {
        // The old handler is copied before it is replaced. The new one counts and then calls the
        // copy, so beats still perform; calling form.beat.OnTimer from inside it would recurse
        // without end.
        auto beatHandler = form.beat.OnTimer;
        form.beat.OnTimer = [this, beatHandler] {
            ++beats;
            beatHandler();
        };
    }

    // Key and focus tests need an active window, since a widget has the keyboard focus only there.
    // A failed assertion leaves this helper, not the test that called it.
    void showActive() {
        window.show();
        QApplication::setActiveWindow(&window);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Replaces the editor's text and presses the button from code, which needs neither a shown
    // window nor focus. The parse has finished when this returns.
    void parse(std::string_view text) {
        form.Memo1.load(text);
        window.button()->click();
    }
};

TEST_F(Window, ComponentsHaveTheirStoredGeometry) {
    // The stored rectangles do not tile exactly. The editor covers rows 0 to 376 and the button
    // starts at 376, and the button's last row, 400, is also the tempo bar's first. Tidying them
    // up would break this test.
    const struct {
        const char* name;
        QWidget* widget;
        QRect geometry;
    } cases[] = {
        {"Image1", window.stage(), {0, 0, 400, 400}},
        {"Memo1", window.editor(), {400, 0, 65, 377}},
        {"Button1", window.button(), {400, 376, 65, 25}},
        {"ScrollBar1", bar, {0, 400, 465, 17}},
    };
    showActive();
    for (const auto& c : cases) {
        EXPECT_EQ(c.widget->geometry(), c.geometry) << c.name;
        // geometry() is relative to the parent, so the four rectangles share one coordinate system
        // only if the parent is the same.
        EXPECT_EQ(c.widget->parentWidget(), window.widget()) << c.name;
    }
    // The content is as wide as stage plus editor, 400 + 65, and as high as stage plus tempo bar,
    // 400 + 17. Window and viewport match it, which leaves nothing to scroll.
    EXPECT_EQ(window.widget()->size(), QSize(465, 417));
    EXPECT_EQ(window.size(), QSize(465, 417));
    EXPECT_EQ(window.viewport()->size(), QSize(465, 417));
    EXPECT_EQ(window.pos(), QPoint(190, 110));
    EXPECT_FALSE(window.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(window.verticalScrollBar()->isVisible());
}

TEST_F(Window, ContentScrollsWhenTheWindowIsSmallerThanTheLayout) {
    showActive();
    window.resize(300, 250);
    // Lets pending resize and layout events run before the scroll bars are examined.
    QApplication::processEvents();
    EXPECT_TRUE(window.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(window.verticalScrollBar()->isVisible());
    EXPECT_GT(window.horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(window.verticalScrollBar()->maximum(), 0);
    // The layout keeps its size; only the view onto it shrinks.
    EXPECT_EQ(window.widget()->size(), QSize(465, 417));
    EXPECT_EQ(window.stage()->geometry(), QRect(0, 0, 400, 400));
}

TEST_F(Window, CaptionsAndTheButtonsTextInTheStagesGlyphs) {
    EXPECT_EQ(window.windowTitle(), "Ombrelay");
    EXPECT_EQ(form.Button1.Caption(), "parse!");
    EXPECT_EQ(form.parseline.Caption, "parse!");
    EXPECT_EQ(form.changebeat.Caption, "do it");
    EXPECT_NE(form.Button1.Action, &form.changebeat) << "bound to no control";

    // The caption's dark pixels are exactly the glyphs of "parse!", somewhere
    // on the face.
    showActive();
    window.editor()->setFocus(); // no focus frame on the button
    // RGB32 pixels read back with alpha 0xFF, as QColor::rgb() returns them, so the ink colour can
    // be compared as a plain number.
    const QImage face = window.button()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb ink = window.button()->palette().buttonText().color().rgb();
    // A null rectangle united with a pixel gives that pixel, so this grows into the bounding box
    // of the ink and stays empty if there is none.
    QRect inked;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if (face.pixel(x, y) == ink) inked |= QRect(x, y, 1, 1);
    ASSERT_FALSE(inked.isEmpty());
    QImage expected(face.size(), QImage::Format_RGB32);
    expected.fill(0xFFFFFFFF);
    // Goes back from the first inked column to the origin of the text. If the ink began at x 20
    // and the first ink entry of 'p' had dx 1, the text would start at 19.
    const int left = inked.left() - glyphs::ink('p')[0].dx;
    int top = 0;
    // The vertical origin is searched for, not computed. The caption is drawn at each candidate
    // row, and the one whose highest ink falls on the button's highest ink is taken. The origin
    // cannot be lower than that ink, so the search ends there.
    for (int candidate = inked.top() - glyphs::lineHeight; candidate <= inked.top(); ++candidate) {
        QImage probe(face.size(), QImage::Format_RGB32);
        probe.fill(0xFFFFFFFF);
        drawGlyphs(probe, left, candidate, "parse!", 0xFF000000);
        // The image height stands for "no ink found yet". It also stops the outer loop after the
        // first hit, because the break leaves only the inner one.
        int minY = face.height();
        for (int y = 0; y < probe.height() && minY == face.height(); ++y)
            for (int x = 0; x < probe.width(); ++x)
                if (probe.pixel(x, y) == 0xFF000000) {
                    minY = y;
                    break;
                }
        if (minY == inked.top()) top = candidate;
    }
    drawGlyphs(expected, left, top, "parse!", 0xFF000000);
    // Compares in both directions: a missing glyph pixel fails, and so does a pixel in the ink
    // colour anywhere outside the glyphs.
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            ASSERT_EQ(face.pixel(x, y) == ink, expected.pixel(x, y) == 0xFF000000) << x << "," << y;
}

TEST_F(Window, EditorHasTheFocusAtStartAndTabGoesMemoButtonTempoBar) {
    showActive();
    EXPECT_EQ(QApplication::focusWidget(), window.editor());
    // The caret starts behind the last character of the built-in script, not at the top.
    EXPECT_EQ(form.Memo1.caret(), form.Memo1.size());

    // Four Tabs from the editor go once round the cycle and one step further, so the focus ends on
    // the button and a single Backtab has to return to the editor.
    const std::vector<QWidget*> order = {window.button(), bar, window.editor(), window.button()};
    for (QWidget* expected : order) {
        // The key goes to whichever widget has the focus now, as a keyboard would send it. The
        // editor must therefore pass Tab on instead of keeping it as text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected)
            << "expected " << expected->metaObject()->className() << ", got "
            << QApplication::focusWidget()->metaObject()->className();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), window.editor());
}

// The editor in the window shows the core's painting of its model, pixel for
// pixel: the built-in script scrolled to its end, then a selection at the top.
TEST_F(Window, EditorShowsExactlyThePaintersPictureOfItsRows) {
    QApplication::setCursorFlashTime(0); // a steady caret
    showActive();
    EditorView* editor = window.editor();
    ASSERT_TRUE(editor->hasFocus());
    // Paints the model with the core painter, using the view state the widget reports, and
    // compares that with a grab of the widget cut to its contents, without the frame. A wrong
    // scroll position would enter both pictures alike, which is why topRow is checked separately.
    const auto expectShown = [&](const char* state) {
        const QRect area = editor->contentsRect();
        ASSERT_EQ(area.size(),
                  QSize(TMemo::textWidth + 2 * TMemo::margin, 377 - 2 * TMemo::border));
        Bitmap expected(area.width(), area.height());
        editorPainter::paint(expected, form.Memo1, editor->viewState());
        const Bitmap shown = toBitmap(editor->grab().toImage().copy(area));
        EXPECT_TRUE(samePixels(shown, expected)) << state;
    };
    // The caret after the last line is in view on the bottom row, the rows
    // above it fill the editor.
    EXPECT_EQ(editor->viewState().topRow,
              form.Memo1.rowCount() - editorPainter::rowsInView(editor->contentsRect().height()));
    expectShown("at the end");
    // The selection is made in the model directly, so the view is refreshed before its state is
    // read.
    form.Memo1.select(40, 3);
    editor->refresh();
    EXPECT_EQ(editor->viewState().topRow, 0u);
    expectShown("a selection at the top");
    // What the first row shows is what the dispatcher reads first.
    TCanvas firstRow(TMemo::textWidth, glyphs::lineHeight);
    // Drawn through TCanvas and not through editorPainter, so this expectation does not depend on
    // the painter under test.
    firstRow.TextOut(0, 0, form.Memo1.line(0));
    // Puts the caret on the first row, where it appears as a line one pixel wide at x 0. The
    // expected row gets the same line painted in below.
    form.Memo1.setCaret(0);
    editor->refresh();
    const QImage shown = editor->grab().toImage();
    const QPoint origin = editor->contentsRect().topLeft() + QPoint(TMemo::margin, TMemo::margin);
    const Bitmap row =
        toBitmap(shown.copy(QRect(origin, QSize(TMemo::textWidth, glyphs::lineHeight))));
    // The flash time belongs to the whole application, so it is set back to a blinking value for
    // the tests that follow.
    QApplication::setCursorFlashTime(1000);
    EXPECT_TRUE(samePixels(row, [&] {
        Bitmap withCaret = firstRow.bitmap();
        for (int y = 0; y < glyphs::lineHeight; ++y)
            withCaret.setPixel(0, y, editorPainter::caret);
        return withCaret;
    }()));
}

TEST_F(Window, AParseThatFailsHalfWayStillShowsTheRowsLeft) {
    showActive();
    std::string text = "freeze\nrun\n";
    // Enough rows to overflow the editor, so that the view is scrolled and a stale top row would
    // show.
    for (int i = 0; i < 50; ++i)
        text += "line\n";
    form.Memo1.load(text);
    window.editor()->refresh();
    // "freeze" stops the beat, so "run" has to start it again and meets the clock's refusal.
    // Without "freeze" the beat would already be running.
    clock.refuseStarts(true);
    const size_t inView = editorPainter::rowsInView(window.editor()->contentsRect().height());
    ASSERT_EQ(window.editor()->viewState().topRow, form.Memo1.rowCount() - inView);
    window.button()->click(); // the failure goes to a report
    // "freeze" was consumed before "run" failed, and the view shows that.
    EXPECT_EQ(form.Memo1.line(0), "run");
    // The formula is the same as before the click, but the memo has lost a row, so the expected
    // top row is one less than it was.
    EXPECT_EQ(window.editor()->viewState().topRow, form.Memo1.rowCount() - inView);
    clock.refuseStarts(false);
}

TEST_F(Window, ClocksStartWithTheirStoredPeriods) {
    const struct {
        const char* name;
        TTimer* timer;
        int periodMs;
    } cases[] = {
        {"beat", &form.beat, 500}, {"effect", &form.effect, 75}, {"event", &form.event, 400}};
    for (const auto& c : cases) {
        EXPECT_TRUE(c.timer->Enabled()) << c.name;
        EXPECT_EQ(c.timer->Interval(), c.periodMs) << c.name;
        // The timers are started while the clock stands at 0, so the first due time equals the
        // period.
        EXPECT_EQ(clock.nextDueOf(*c.timer), c.periodMs) << c.name;
    }
}

TEST_F(Window, StageIsPlainWhiteUntilTheFirstRepaint) {
    ASSERT_TRUE(form.Image1.hasPicture());
    // Held by reference, so the checks after each advance see the surface as it is then.
    const Bitmap& surface = form.Image1.Canvas().bitmap();
    const Bitmap white = TCanvas::newTile(400, 400);
    EXPECT_EQ(surface, white);

    // The effect clock has a period of 75 ms, which makes 74 the last moment before its first
    // step.
    clock.advanceTo(74);
    EXPECT_EQ(surface, white);
    clock.advanceTo(75); // the first effect step repaints
    EXPECT_EQ(form.ticks, 1);
    // The repaint turns the two opposite corners opaque black and leaves the centre white.
    EXPECT_EQ(surface.pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(surface.pixel(399, 399), 0xFF000000u);
    EXPECT_EQ(surface.pixel(200, 200), 0xFFFFFFFFu);
}

enum class Press { Click, Space, Return, Enter };

class PressingParse : public Window, public ::testing::WithParamInterface<Press> {};

TEST_P(PressingParse, RunsTheDispatcherOnTheEditorsLines) {
    showActive();
    form.Memo1.load("vorn\nbanannas\n");
    window.button()->setFocus();
    ASSERT_TRUE(window.button()->hasFocus());
    // The four presses have to end in the same parse. Qt gives the main Return key and the
    // keypad's Enter separate codes, so both are tried.
    switch (GetParam()) {
    case Press::Click:
        QTest::mouseClick(window.button(), Qt::LeftButton);
        break;
    case Press::Space:
        QTest::keyClick(window.button(), Qt::Key_Space);
        break;
    case Press::Return:
        QTest::keyClick(window.button(), Qt::Key_Return);
        break;
    case Press::Enter:
        QTest::keyClick(window.button(), Qt::Key_Enter);
        break;
    }
    // "vorn" selects the actor and is consumed. "banannas" is no command, so it is appended to the
    // two lines his script starts with.
    EXPECT_EQ(lines(form.bobvorn->script),
              (std::vector<std::string>{"say", "i love gliv", "banannas"}));
    EXPECT_EQ(form.selected, 1);
    EXPECT_EQ(form.Memo1.text(), "");
    // Nothing is performed during the parse.
    EXPECT_EQ(form.bobvorn->pc, 0);
    EXPECT_EQ(beats, 0);
}

// The generator supplies the last part of the test name. GoogleTest accepts only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(Window, PressingParse,
                         ::testing::Values(Press::Click, Press::Space, Press::Return, Press::Enter),
                         [](const auto& info) {
                             switch (info.param) {
                             case Press::Click:
                                 return "Click";
                             case Press::Space:
                                 return "Space";
                             case Press::Return:
                                 return "Return";
                             case Press::Enter:
                                 return "Enter";
                             }
                             return "Unknown";
                         });

TEST_F(Window, ParseWithAnEmptyEditorChangesNothing) {
    parse("");
    // These are the values the form starts with: selection 5 and scripts of 2, 2, 9 and 0 lines. A
    // change to the starting scripts has to be repeated here.
    EXPECT_EQ(form.selected, 5);
    EXPECT_EQ(lines(form.bobvorn->script), (std::vector<std::string>{"say", "i love gliv"}));
    EXPECT_EQ(lines(form.bobgirl->script), (std::vector<std::string>{"think", "i like nerds"}));
    EXPECT_EQ(form.bobsuper->script.Count(), 9);
    EXPECT_EQ(form.bobodd->script.Count(), 0);
    EXPECT_TRUE(form.beat.Enabled());
}

TEST_F(Window, TempoBarStartsAtFourHundredWhileTheBeatKeepsFiveHundred) {
    EXPECT_EQ(bar->orientation(), Qt::Horizontal);
    EXPECT_EQ(form.ScrollBar1.Min(), 1);
    EXPECT_EQ(form.ScrollBar1.Max(), 1000);
    EXPECT_EQ(form.ScrollBar1.SmallChange, 1);
    // A page is as small as a line, so a click in the trough moves the bar by 1, just like an
    // arrow.
    EXPECT_EQ(form.ScrollBar1.LargeChange, 1);
    EXPECT_EQ(form.ScrollBar1.Position(), 400);
    // The bar's position and the beat's period disagree until the bar changes or its handler runs.
    EXPECT_EQ(form.beat.Interval(), 500);
    clock.advanceTo(1000);
    // The beats fall at 500 and at 1000; a timer due exactly at the target time still fires.
    EXPECT_EQ(beats, 2);

    // The hidden action is the bar's change handler: it takes the bar's position.
    form.changebeat.Execute();
    EXPECT_EQ(form.beat.Interval(), 400);
}

// One action on a bar that stands at 400, and the value that both its position and the beat period
// must then have.
struct TempoCase {
    const char* name;
    std::function<void(QScrollBar*)> act;
    int periodMs;
};

// From here on TempoBar means this fixture inside the namespace. The inherited member bar keeps
// the widget type it was declared with.
class TempoBar : public Window, public ::testing::WithParamInterface<TempoCase> {};

// The part is looked up at the moment of the click, so a second click still hits after the thumb
// has moved. An empty rectangle means the style draws no such part, and the click would land
// elsewhere.
void clickPart(QScrollBar* bar, QStyle::SubControl part) {
    const QRect rect = barPart(bar, part);
    ASSERT_FALSE(rect.isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, rect.center());
}

std::function<void(QScrollBar*)> keys(std::vector<Qt::Key> sequence) {
    // The sequence is captured by value because the function runs long after keys() has returned.
    return [sequence](QScrollBar* bar) {
        for (Qt::Key key : sequence)
            QTest::keyClick(bar, key);
    };
}

TEST_P(TempoBar, OneUserActionSetsTheBeatPeriod) {
    showActive();
    bar->setFocus();
    ASSERT_TRUE(bar->hasFocus());
    // Acting at 100 makes a restart visible. For 401 the next beat is due at 501, while an
    // untouched countdown would still say 500.
    clock.advanceTo(100);
    GetParam().act(bar);
    EXPECT_EQ(form.ScrollBar1.Position(), GetParam().periodMs);
    EXPECT_EQ(form.beat.Interval(), GetParam().periodMs);
    // A new period restarts the countdown: no beat at 500, the next one period after now.
    EXPECT_EQ(clock.nextDueOf(form.beat), 100 + GetParam().periodMs);
}

// Each case starts again from 400 in a new window. Down and PageDown raise the value although the
// bar is horizontal. HomeThenLeft and EndThenRight push on past the ends and must stay at 1 and
// 1000.
INSTANTIATE_TEST_SUITE_P(
    Window, TempoBar,
    ::testing::Values(
        TempoCase{"RightArrow",
                  [](QScrollBar* bar) { clickPart(bar, QStyle::SC_ScrollBarAddLine); }, 401},
        TempoCase{"LeftArrow", [](QScrollBar* bar) { clickPart(bar, QStyle::SC_ScrollBarSubLine); },
                  399},
        TempoCase{"TroughRight",
                  [](QScrollBar* bar) { clickPart(bar, QStyle::SC_ScrollBarAddPage); }, 401},
        TempoCase{"TroughLeft",
                  [](QScrollBar* bar) { clickPart(bar, QStyle::SC_ScrollBarSubPage); }, 399},
        TempoCase{"TwoRightArrows",
                  [](QScrollBar* bar) {
                      clickPart(bar, QStyle::SC_ScrollBarAddLine);
                      clickPart(bar, QStyle::SC_ScrollBarAddLine);
                  },
                  402},
        TempoCase{"KeyRight", keys({Qt::Key_Right}), 401},
        TempoCase{"KeyLeft", keys({Qt::Key_Left}), 399},
        TempoCase{"KeyDown", keys({Qt::Key_Down}), 401},
        TempoCase{"KeyUp", keys({Qt::Key_Up}), 399},
        TempoCase{"PageDown", keys({Qt::Key_PageDown}), 401},
        TempoCase{"PageUp", keys({Qt::Key_PageUp}), 399},
        TempoCase{"Home", keys({Qt::Key_Home}), 1}, TempoCase{"End", keys({Qt::Key_End}), 1000},
        TempoCase{"HomeThenLeft", keys({Qt::Key_Home, Qt::Key_Left, Qt::Key_PageUp}), 1},
        TempoCase{"EndThenRight", keys({Qt::Key_End, Qt::Key_Right, Qt::Key_PageDown}), 1000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Window, AClickFarAlongTheTroughNeverJumpsThere) {
    showActive();
    // Qt styles can map some of these clicks to an absolute position. Here a left click moves one
    // page, with or without Shift, and a middle click does nothing.
    const struct {
        const char* name;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        int position;
    } cases[] = {
        {"left click", Qt::LeftButton, {}, 401},
        {"Shift+left click", Qt::LeftButton, Qt::ShiftModifier, 401},
        {"middle click", Qt::MiddleButton, {}, 400},
        {"Shift+middle click", Qt::MiddleButton, Qt::ShiftModifier, 400},
    };
    for (const auto& c : cases) {
        // Goes back to 400 before the trough is measured, because the trough's rectangle depends
        // on where the thumb is.
        form.ScrollBar1.setPosition(400);
        const QRect trough = barPart(bar, QStyle::SC_ScrollBarAddPage);
        // Two pixels before the far end, where a jump would land near 1000 and could not be
        // mistaken for a step to 401.
        const QPoint nearTheEnd(trough.right() - 2, trough.center().y());
        QTest::mouseClick(bar, c.button, c.modifiers, nearTheEnd);
        EXPECT_EQ(form.ScrollBar1.Position(), c.position) << c.name;
    }
}

TEST_F(Window, DraggingTheThumbFollowsIt) {
    showActive();
    clock.advanceTo(100);
    const QPoint start = barPart(bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    std::vector<int> seen;
    for (int step = 1; step <= 3; ++step) {
        // Time moves on before each drag step, to 150, 200 and 250, so a restarted countdown gives
        // a due time that differs from the last one.
        clock.advanceTo(100 + 50 * step);
        // A move is caused by no button, hence NoButton first. The second button argument says
        // that the left one is still held, without which this would not be a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(10 * step, 0)),
                         bar->mapToGlobal(QPointF(start + QPoint(10 * step, 0))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        seen.push_back(form.ScrollBar1.Position());
        EXPECT_EQ(form.beat.Interval(), form.ScrollBar1.Position()) << step;
        EXPECT_EQ(clock.nextDueOf(form.beat), 100 + 50 * step + form.ScrollBar1.Position()) << step;
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, start + QPoint(30, 0));
    ASSERT_EQ(seen.size(), 3u);
    // How many units a pixel is worth depends on the style and the bar's length, so only the
    // direction is checked.
    EXPECT_GT(seen[0], 400);
    EXPECT_GT(seen[1], seen[0]);
    EXPECT_GT(seen[2], seen[1]);
    EXPECT_EQ(beats, 0);
}

TEST_F(Window, TheSamePeriodDoesNotRestartTheBeat) {
    clock.advanceTo(100);
    // The first change lands on the period the beat already has.
    form.ScrollBar1.setPosition(500);
    EXPECT_EQ(form.beat.Interval(), 500);
    // A restart at 100 would have moved this to 600.
    EXPECT_EQ(clock.nextDueOf(form.beat), 500);

    // Neither setting the same position again nor running the handler by hand may touch the
    // countdown.
    form.ScrollBar1.setPosition(500);
    form.changebeat.Execute();
    EXPECT_EQ(clock.nextDueOf(form.beat), 500);
    clock.advanceTo(500);
    EXPECT_EQ(beats, 1);

    // The clock stands at 500, so a new period of 1000 puts the next beat at 1500.
    form.ScrollBar1.setPosition(1000);
    EXPECT_EQ(clock.nextDueOf(form.beat), 1500);
    clock.advanceTo(700);
    // End finds the bar already at 1000. A restart at 700 would have given 1700.
    QTest::keyClick(bar, Qt::Key_End);
    EXPECT_EQ(clock.nextDueOf(form.beat), 1500);
}

TEST_F(Window, FreezeThenMovingTheBarStartsNoBeatAndRunBeatsAtTheBarsPosition) {
    parse("freeze\n");
    EXPECT_FALSE(form.beat.Enabled());
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Home);
    // The period follows the bar while the beat is stopped; only the countdown stays off.
    EXPECT_EQ(form.beat.Interval(), 1);
    EXPECT_FALSE(form.beat.Enabled());
    // With a period of 1 ms, a beat started by the bar would have fired thousands of times by now.
    clock.advanceTo(3000);
    EXPECT_EQ(beats, 0);
    EXPECT_EQ(form.bobvorn->pc, 0);

    form.ScrollBar1.setPosition(250);
    parse("run\n");
    EXPECT_TRUE(form.beat.Enabled());
    // "run" starts a full period at 3000, so the first beat is due at 3250 and not a moment
    // earlier. The next two follow at 3500 and 3750.
    clock.advanceTo(3249);
    EXPECT_EQ(beats, 0);
    clock.advanceTo(3250);
    EXPECT_EQ(beats, 1);
    clock.advanceTo(3750);
    EXPECT_EQ(beats, 3);
    // The other clocks never stopped.
    EXPECT_EQ(form.ticks, 3750 / 75);
}

} // namespace
