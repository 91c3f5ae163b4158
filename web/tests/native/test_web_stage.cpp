// The page's window without a browser: its clocks against the page's time,
// the presses of its controls, the reports and the shared script, and the
// client area's pixels.
#include "WebStage.h"

#include "platform/Application.h"
#include "platform/EditorPainter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Part = TempoBarGeometry::Part;

// The reports belong to the application and not to the stage, so they are reset on both sides of a
// test; otherwise an open or silenced report would carry over into the next one.
struct Page : ::testing::Test {
    void SetUp() override { Application().reports = FailureReports(); }
    void TearDown() override { Application().reports = FailureReports(); }

    // vorn's script as a counter: one distinct line per beat, so his next
    // line's index is the number of beats run.
    void countBeats() {
        Tbob& vorn = *form().bobvorn;
        vorn.script.Clear();
        // Far more lines than the 2500 beats the table below runs, so the end of the script is not
        // reached.
        for (int i = 0; i < 100000; ++i)
            vorn.script.Add("nop");
    }
    int beats() { return form().bobvorn->pc; }
    // The page's time going on frame by frame, as animation frames bring it.
    void runTo(int64_t ms) {
        // Starts one frame after the present time and ends exactly on the time asked for: from 16
        // to 1000 it goes 32, 48 and so on to 992, then 1000. Steps of 16 ms stay below the
        // catch-up limit, so no time is dropped.
        for (int64_t t = stage.now() + frameMs; t < ms; t += frameMs)
            stage.advanceTo(t);
        stage.advanceTo(ms);
    }
    static constexpr int64_t frameMs = 16;
    TForm1& form() { return stage.form(); }
    // Puts the canvas bytes back into the bitmap's pixel layout, undoing the order paint() wrote,
    // so both can be compared directly.
    uint32_t framePixel(int x, int y) {
        const std::vector<uint8_t>& rgba = stage.frame();
        const size_t i = 4 * (size_t(y) * TForm1::ClientWidth + x);
        return 0xFF000000u | uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2];
    }

    WebStage stage;
};

TEST_F(Page, EveryDueBeatRunsAndALongGapIsCutToTheCatchUpLimit) {
    struct Case {
        const char* name;
        int64_t to;
        bool byFrames;
        int beatsRun;
    };
    constexpr int limit = int(WebStage::catchUpLimitMs);
    // Each case starts where the one before ended, so their order matters. The second runs from 16
    // to 1000, which is 984 beats; the fourth spans 60000 ms but runs 250 and still leaves the
    // clock at 61250, from where the fifth counts its 1000.
    const Case cases[] = {
        {"one frame", 16, false, 16},
        {"a second of frames", 1000, true, 984},
        {"a gap at the limit runs whole", 1000 + limit, false, limit},
        {"a background minute runs only the limit", 61000 + limit, false, limit},
        {"frames after it run every beat again", 62000 + limit, true, 1000},
        {"time that does not move runs nothing", 62000 + limit, false, 0},
        {"time going back runs nothing", 100, false, 0},
    };
    countBeats();
    // At position 1 a beat falls on each millisecond, so beats and milliseconds are the same
    // number.
    form().ScrollBar1.setPosition(1);
    for (const Case& c : cases) {
        const int before = beats();
        if (c.byFrames)
            runTo(c.to);
        else
            stage.advanceTo(c.to);
        EXPECT_EQ(beats() - before, c.beatsRun) << c.name;
    }
}

TEST_F(Page, AHeldArrowStepsThenRepeatsAfterTheDelayUntilReleased) {
    const TScrollBar& bar = form().ScrollBar1;
    // Three pixels in from the right end lies on the arrow that raises the position.
    const int y = bar.Top + bar.Height / 2, more = bar.Left + bar.Width - 3;
    EXPECT_EQ(stage.mouseDown(more, y, false, 1), WebStage::Focus::TempoBar);
    // The press itself makes the first step, from 400 to 401, before any time has passed.
    EXPECT_EQ(bar.Position(), 401);
    // Repeats fall at 500, 550 and so on. Up to 1000 that makes eleven, and 401 + 11 = 412.
    const std::pair<int64_t, int> held[] = {
        {WebStage::repeatDelayMs - 1, 401},
        {WebStage::repeatDelayMs, 402},
        {WebStage::repeatDelayMs + WebStage::repeatIntervalMs, 403},
        {WebStage::repeatDelayMs + 10 * WebStage::repeatIntervalMs, 412},
    };
    for (auto [ms, position] : held) {
        runTo(ms);
        EXPECT_EQ(bar.Position(), position) << ms;
    }
    stage.mouseUp(more, y);
    // Time goes on after the release to show that no repeat is left pending.
    stage.advanceTo(5000);
    EXPECT_EQ(bar.Position(), 412);
    EXPECT_EQ(form().beat.Interval(), 412);
}

TEST_F(Page, AHeldTroughStopsOnceTheThumbReachesThePointer) {
    const TScrollBar& bar = form().ScrollBar1;
    const int y = bar.Top + bar.Height / 2;
    const int target = TempoBarGeometry(bar).thumbLeft() + TempoBarGeometry::thumbLength + 2;
    stage.mouseDown(target, y, false, 1);
    // In a minute 1191 repeats fall due, enough to carry the bar to its maximum if stepping did
    // not stop at the pointer.
    runTo(60000);
    const TempoBarGeometry geometry(bar);
    EXPECT_EQ(geometry.partAt(target - bar.Left, y - bar.Top), Part::Thumb);
    EXPECT_LT(bar.Position(), 420) << "it stopped at the pointer";
}

TEST_F(Page, TheThumbMapsEveryPositionAndBack) {
    TScrollBar& bar = form().ScrollBar1;
    // Both ends with a neighbour, and the values around the starting position.
    for (int position : {1, 2, 399, 400, 401, 999, 1000}) {
        bar.setPosition(position);
        const TempoBarGeometry geometry(bar);
        EXPECT_EQ(geometry.partAt(geometry.thumbLeft(), 8), Part::Thumb) << position;
        // One pixel of travel stands for about 2.4 positions, so the way back cannot be exact.
        const int back = geometry.positionForThumbAt(geometry.thumbLeft());
        EXPECT_LE(std::abs(back - position), 2) << position; // 409 pixels for 999 steps
    }
    // At the two ends the thumb has to touch the ends of the trough, with no gap and no overlap.
    bar.setPosition(1);
    EXPECT_EQ(TempoBarGeometry(bar).thumbLeft(), TempoBarGeometry(bar).troughLeft());
    bar.setPosition(1000);
    const TempoBarGeometry end(bar);
    EXPECT_EQ(end.thumbLeft() + TempoBarGeometry::thumbLength, end.troughRight());
    // A pointer dragged far outside the bar must still give a position within its range.
    EXPECT_EQ(end.positionForThumbAt(-100000), 1);
    EXPECT_EQ(end.positionForThumbAt(100000), 1000);
}

TEST_F(Page, TheButtonClicksOnlyWhenReleasedOverIt) {
    const TButton& button = form().Button1;
    const int x = button.Left + 10, y = button.Top + 10;
    // A parse empties the memo, so its size tells whether the button clicked.
    const size_t builtIn = form().Memo1.size();
    stage.mouseDown(x, y, false, 1);
    stage.mouseMove(x, 100); // dragged off
    stage.mouseUp(x, 100);
    EXPECT_EQ(form().Memo1.size(), builtIn);
    stage.mouseDown(x, y, false, 1);
    stage.mouseUp(x, y);
    EXPECT_EQ(form().Memo1.size(), 0u) << "parsed";
}

TEST_F(Page, SpaceClicksOnReleaseAndNotWhenTheFocusLeftMeanwhile) {
    const size_t builtIn = form().Memo1.size();
    stage.setFocus(WebStage::Focus::Button);
    stage.buttonKey(true);
    // The focus leaves and returns while the key is down. The release then finds the button
    // focused again but must not click, since leaving had dropped the held key.
    stage.setFocus(WebStage::Focus::TempoBar);
    stage.setFocus(WebStage::Focus::Button);
    stage.buttonKey(false);
    EXPECT_EQ(form().Memo1.size(), builtIn);
    stage.buttonKey(true);
    // Key-down alone only shows the button pressed.
    EXPECT_EQ(form().Memo1.size(), builtIn);
    stage.buttonKey(false);
    EXPECT_EQ(form().Memo1.size(), 0u);
}

TEST_F(Page, ReportsOpenOneAtATimeAndStayQuietUntilTheNextParse) {
    // "1x" is no number, so the line fails when its beat comes, not during the parse.
    stage.playShared("vorn\nxpos 1x");
    // At the starting interval of 400 ms this leaves time for three beats.
    runTo(1500);
    const std::optional<std::string> first = stage.openReport();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, "' 1x' is not a valid integer value.");
    // The script goes on failing while the first report is open, and that must not open a second.
    runTo(3000);
    EXPECT_FALSE(stage.openReport()) << "one open at a time";
    stage.dismissReport();
    runTo(4000);
    EXPECT_FALSE(stage.openReport()) << "dismissed stays quiet";
    // The first parse already emptied the editor, so this one brings no new script; the failure
    // that follows comes from the script still loaded.
    stage.pressButton();
    runTo(4500);
    EXPECT_TRUE(stage.openReport()) << "re-armed by parse!";
}

TEST_F(Page, AReportCancelsAHeldPress) {
    // (A held tempo arrow would keep restarting the beat, so nothing would fail.)
    stage.playShared("vorn\nxpos 1x");
    // Gives the editor text that a click would parse away, so text still standing at the end
    // proves that none happened.
    stage.typeText("abc");
    const TButton& button = form().Button1;
    stage.mouseDown(button.Left + 10, button.Top + 10, false, 1);
    runTo(1500);
    ASSERT_TRUE(stage.openReport());
    // Released over the button, where it would click if opening the report had not ended the
    // press.
    stage.mouseUp(button.Left + 10, button.Top + 10);
    EXPECT_EQ(stage.editorText(), "abc") << "the release after the report clicks nothing";
}

TEST_F(Page, ASharedScriptPlaysAndUndoBringsItBack) {
    // The bytes E4 and 80 stand alone and are not valid UTF-8; they must come back unchanged,
    // which shows that a shared script is taken as Windows-1252.
    const std::string script = "rollergirl\njump\nsay\nban\xE4nnas \x80";
    stage.playShared(script);
    EXPECT_EQ(stage.editorText(), "");
    EXPECT_EQ(form().bobgirl->script.Count(), 2 + 11 + 2);
    stage.setFocus(WebStage::Focus::Editor);
    stage.editorCommand(WebEditor::Command::Undo, false);
    EXPECT_EQ(stage.editorText(), script);
    // A second undo must not go back past the shared script.
    stage.editorCommand(WebEditor::Command::Undo, false);
    EXPECT_EQ(stage.editorText(), script) << "the built-in script is not in the history";
}

TEST_F(Page, TheFrameHoldsTheStageTheEditorAndTheControlsInTheirPlaces) {
    // That is 1016 ms, just into the third half-second, when the caret is shown again.
    runTo(2 * WebEditor::caretBlinkMs + frameMs); // repainted, the caret shown
    ASSERT_TRUE(stage.present());
    EXPECT_FALSE(stage.present()) << "nothing changed since";
    const Bitmap& picture = *form().Image1.Picture();
    for (auto [x, y] : {std::pair{0, 0}, {399, 399}, {50, 50}, {200, 200}})
        EXPECT_EQ(framePixel(x, y), picture.pixel(x, y)) << x << "," << y;

    const TMemo& memo = form().Memo1;
    // The expected editor is painted apart from the stage, with the same painter and first row,
    // and compared pixel by pixel. The 2 is one border pixel on each side.
    Bitmap editor(memo.Width - 2, memo.Height - 2);
    EditorViewState view;
    view.topRow = memo.topRowShowingCaret(0, editorPainter::rowsInView(editor.height()));
    view.caretVisible = true;
    editorPainter::paint(editor, memo, view);
    // Differences are counted, so a fault gives one failure with a number instead of one for each
    // pixel.
    int differing = 0;
    for (int y = 0; y < editor.height() - 1; ++y) // the button covers the last row
        for (int x = 0; x < editor.width(); ++x)
            differing += framePixel(memo.Left + 1 + x, memo.Top + 1 + y) != editor.pixel(x, y);
    EXPECT_EQ(differing, 0);

    // The thumb's face follows the position.
    const TScrollBar& bar = form().ScrollBar1;
    const int thumbMiddle = TempoBarGeometry(bar).thumbLeft() + TempoBarGeometry::thumbLength / 2;
    const uint32_t onThumb = framePixel(bar.Left + thumbMiddle, bar.Top + 8);
    // Moved on the form directly; the bar's callback must still make present() repaint.
    form().ScrollBar1.setPosition(1000);
    ASSERT_TRUE(stage.present());
    EXPECT_NE(framePixel(bar.Left + thumbMiddle, bar.Top + 8), onThumb);
}

TEST_F(Page, TheCaretBlinksOnlyWhileTheEditorHasTheFocus) {
    stage.setFocus(WebStage::Focus::Editor);
    stage.editorCommand(WebEditor::Command::TextStart, false);
    // With the caret at the start of the text, this point lies on its bar in the first row: past
    // the border and the margin, eight pixels down.
    const int x = form().Memo1.Left + 1 + TMemo::margin, y = form().Memo1.Top + 1 + 8;
    const uint32_t phases[] = {0xFF000000, 0xFFFFFFFF, 0xFF000000};
    for (int i = 0; i < 3; ++i) {
        // Samples at 1, 501 and 1001 ms, one past the start of each half-second: shown, hidden,
        // shown.
        runTo(i * WebEditor::caretBlinkMs + 1);
        stage.present();
        EXPECT_EQ(framePixel(x, y), phases[i]) << i;
    }
    stage.setFocus(WebStage::Focus::Button);
    // Only 499 ms after the focus change, so a focused editor would still show its caret. White
    // here comes from the lost focus and not from the blink.
    stage.advanceTo(3 * WebEditor::caretBlinkMs);
    stage.present();
    EXPECT_EQ(framePixel(x, y), 0xFFFFFFFF) << "no caret without the focus";
}

} // namespace
