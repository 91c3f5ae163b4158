/*
 * Checks how a failure becomes a message on the screen: the text it is given, the queue that drops
 * repeats, and the modal box over the real window. Code run by the application's guard throws, the
 * guard turns the exception into a Failure, and that ends either in a collecting handler or in the
 * queue from which the box is filled. The collecting tests move a virtual clock, while the Reports
 * tests use real timers and need the event loop to turn between a failure and its check.
 * Application() is shared by the tests, so the fixtures reset its handler or queue afterwards.
 */
#include "desktop/ParseButton.h"
#include "desktop/QtClock.h"
#include "desktop/ReportBox.h"
#include "desktop/StageWindow.h"
#include "desktop/TempoBar.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/FailureReports.h"
#include "platform/Memo.h"
#include "platform/VirtualClock.h"
#include "stage/Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The last character alone decides: a full stop is added when its code is above 46, the code of
// '.'. So '7' at 55 gets one, while ')' at 41 and a '.' already there do not. An empty message has
// no last character and stays empty.
TEST(ReportText, FullStopOnlyAfterCharactersAboveTheFullStop) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {".", "."},
        {"List index out of bounds (-1)", "List index out of bounds (-1)"},
        {"'x' is not a valid integer value", "'x' is not a valid integer value."},
        {"stop!", "stop!"},
        {"dash-", "dash-"},
        {"space ", "space "},
        {"slash/", "slash/."}, // '/' is 47, the first code above '.'
        {"comma,", "comma,"},
        {"digit 7", "digit 7."},
        {"Z", "Z."},
        {"\x01", "\x01"},
        {std::string("nul\0", 4), std::string("nul\0", 4)},
        {"caf\xE9", "caf\xE9."}, // a byte above 127 is a code above 46, not a negative char
        {"\x80", "\x80."},
        {"\xFF", "\xFF."},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(TApplication::reportText(message), shown) << message;
}

// The rules for what a person is shown, step by step.
TEST(FailureReports, EachIdentityIsShownOnceUntilTheNextParse) {
    const Failure superman{"beat", "superman", "'x' is not a valid integer value."};
    const Failure vorn{"beat", "vorn", "'x' is not a valid integer value."};
    // The empty middle field means that no actor stands behind the failure.
    const Failure wobble{"effect", "", "Invalid floating point operation."};
    FailureReports reports;

    EXPECT_TRUE(reports.add(superman));
    EXPECT_FALSE(reports.add(superman)) << "waiting already";
    // openNext takes the oldest waiting report and holds it open; until dismiss is called it gives
    // nothing more, however many are waiting.
    ASSERT_EQ(reports.openNext(), superman);
    EXPECT_FALSE(reports.openNext()) << "one report at a time";
    EXPECT_FALSE(reports.add(superman)) << "open already";
    EXPECT_TRUE(reports.add(vorn)) << "the same text from another actor is another failure";
    EXPECT_TRUE(reports.add(wobble));
    EXPECT_FALSE(reports.add(vorn));

    // A dismissed report is not forgotten: it is remembered as seen, and that memory is what
    // refuses the same failure below.
    reports.dismiss();
    EXPECT_FALSE(reports.add(superman)) << "dismissed: quiet until the next parse";
    ASSERT_EQ(reports.openNext(), vorn) << "first come, first shown";
    reports.dismiss();
    ASSERT_EQ(reports.openNext(), wobble);
    reports.dismiss();
    EXPECT_FALSE(reports.hasWaiting());
    EXPECT_FALSE(reports.add(vorn));
    EXPECT_FALSE(reports.add(wobble));

    // rearm drops the memory of dismissals, so known failures are accepted again. The new order of
    // adding counts, not the earlier one: wobble now comes before superman.
    reports.rearm();
    EXPECT_TRUE(reports.add(wobble));
    EXPECT_TRUE(reports.add(superman));
    EXPECT_EQ(reports.openNext(), wobble);
}

TEST(FailureReports, TheQueueIsBounded) {
    FailureReports reports;
    size_t waiting = 0;
    // Each number makes a different text, so none is refused as a repeat. What add turns down here
    // is turned down because the queue is full.
    for (int i = 0; i < 100000; ++i)
        waiting +=
            reports.add({"beat", "vorn", "List index out of bounds (" + std::to_string(i) + ")"});
    EXPECT_EQ(waiting, FailureReports::waitingLimit);
    size_t shown = 0;
    while (reports.openNext()) {
        // Without this the next openNext would give nothing, and the loop would end with one
        // report shown.
        reports.dismiss();
        ++shown;
    }
    EXPECT_EQ(shown, FailureReports::waitingLimit);
    // Dismissals are remembered within a bound too; the oldest may be shown again.
    for (int i = 0; i < 5000; ++i) {
        reports.add({"effect", "", std::to_string(i)});
        reports.openNext();
        reports.dismiss();
    }
    // Each round above left one remembered dismissal. After 5000 of them the first, "0", has been
    // pushed out and is accepted as new, while "4999", the latest, is still remembered and
    // refused.
    EXPECT_TRUE(reports.add({"effect", "", "0"}));
    EXPECT_FALSE(reports.add({"effect", "", "4999"}));
}

// Collects every failure, in place of the reports.
class CollectedFailures : public ::testing::Test {
  protected:
    std::vector<Failure> failures;
    void SetUp() override {
        // The handler keeps a pointer to this fixture, so TearDown must clear it before the
        // fixture is gone; a later failure would otherwise write into a dead vector.
        Application().OnException = [this](const Failure& failure) { failures.push_back(failure); };
    }
    void TearDown() override { Application().OnException = nullptr; }
};

TEST_F(CollectedFailures, EveryKindOfFailureIsReportedAndNothingEscapesTheGuard) {
    // An exception with a message shows it under the full stop rule: "odd" becomes "odd.", while
    // the text ending in ')' stays as it is. A thrown int has no message to show and gets the
    // fixed "Unknown failure." instead.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { throw EStringListError(-1); }, "List index out of bounds (-1)"},
        {[] { throw EConvertError("'x' is not a valid integer value"); },
         "'x' is not a valid integer value."},
        {[] { throw EInvalidOp(); }, "Invalid floating point operation."},
        {[] { throw EOutOfResources(); }, "Not enough timers available."},
        {[] { throw std::bad_alloc(); }, "Out of memory."},
        {[] { throw std::runtime_error("odd"); }, "odd."},
        {[] { throw 42; }, "Unknown failure."},
    };
    for (const auto& [fail, shown] : cases) {
        failures.clear();
        // The guard's first argument becomes the failure's first field. No actor is performing
        // here, so the second stays empty.
        Application().guard("effect", fail);
        EXPECT_EQ(failures, (std::vector<Failure>{{"effect", "", shown}}));
    }
    failures.clear();
    // Code that returns normally must not reach the handler at all.
    Application().guard("effect", [] {});
    EXPECT_TRUE(failures.empty());
}

TEST_F(CollectedFailures, AFailingBeatNamesItsActorAndHoldsIt) {
    VirtualClock clock;
    TForm1 form{clock};
    // superman's new line waits behind his nine starting lines, so the bad number is not met at
    // the parse but on the tenth beat.
    form.Memo1.load("superman\npict banana\n");
    form.Button1.Click();
    // Beats come every 500 ms here, so 4500 is the ninth beat and 6000 the twelfth.
    clock.advanceTo(4500); // superman's nine starting lines
    EXPECT_TRUE(failures.empty());
    clock.advanceTo(6000);
    const Failure expected{"beat", "superman", "' banana' is not a valid integer value."};
    // Beats 10, 11 and 12 each try the held line again and fail alike, which gives three equal
    // entries. The collector keeps repeats that the report queue would drop. The quoted text keeps
    // the space that followed "pict".
    EXPECT_EQ(failures, std::vector<Failure>(3, expected));
    EXPECT_EQ(failures.front().source(), "superman");
    // The nine starting lines have indexes 0 to 8, so 9 is the line that failed. A failure leaves
    // pc where it is.
    EXPECT_EQ(form.bobsuper->pc, 9) << "held at the failing line";
    // vorn, before him, ticked at all twelve beats; rollergirl, after him,
    // only at the nine before the failure.
    EXPECT_EQ(form.bobvorn->pc, 2);
    EXPECT_EQ(form.bobgirl->pc, 1);
    EXPECT_EQ(form.bobgirl->text, "i like nerds");
}

TEST_F(CollectedFailures, AWobbleOverflowAndATempoFailureNameTheirClockOrControl) {
    VirtualClock clock;
    TForm1 form{clock};
    // The largest int leaves the wobble no room to move superman further, so the effect clock
    // fails rather than the beat. With no actor named, source() falls back to the first field.
    form.bobsuper->x = 2147483647;
    clock.advanceTo(3000);
    ASSERT_FALSE(failures.empty());
    EXPECT_EQ(failures.front(), (Failure{"effect", "", "Invalid floating point operation."}));
    EXPECT_EQ(failures.front().source(), "effect");

    failures.clear();
    // A new tempo needs a timer started, which the clock now refuses. The failure names the
    // control that was moved, not the beat clock.
    clock.refuseStarts(true);
    form.ScrollBar1.setPosition(300);
    EXPECT_EQ(failures, (std::vector<Failure>{{"tempo bar", "", "Not enough timers available."}}));
}

// Runs `observe` every few milliseconds for `ms`, events going on meanwhile.
void watch(int ms, const std::function<void()>& observe) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms) {
        observe();
        // qWait turns the event loop. A plain sleep would hold up the very timers being watched.
        QTest::qWait(5);
    }
}

// The real reports of the window, on real time.
class Reports : public ::testing::Test {
  protected:
    // The order of these members matters: the window is built on the clocks and must be destroyed
    // before them, and form and bar point into the window.
    QtClock clocks;
    ReportBox reports;
    StageWindow window{clocks};
    TForm1& form = window.form();
    TempoBar* const bar = window.tempoBar();

    void SetUp() override {
        // A failure dismissed in one test would stay quiet in the next, so each test begins with
        // an empty queue and no memory.
        Application().reports = FailureReports();
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { Application().reports = FailureReports(); }

    QMessageBox* openBox() const { return reports.box(); }
    // Gives false when no box is visible, so a caller can assert that there was one to close. The
    // click goes through the OK button, and the box may linger until events have run; callers wait
    // for openBox() to become null.
    bool dismiss() {
        QMessageBox* box = openBox();
        if (!box || !box->isVisible()) return false;
        box->button(QMessageBox::Ok)->click();
        return true;
    }
    // Goes through the window's real button, so whatever the click does besides parsing, such as
    // re-arming the reports, is tested too.
    void parse(std::string_view text) {
        form.Memo1.load(text);
        window.button()->click();
    }
    // The throw happens in a timer callback, after the caller has gone on to wait. Both lambdas
    // hold their own copy of the message, since the caller's string may be gone by then, and the
    // guard keeps the exception from passing through Qt's event loop.
    static void failLater(int ms, const std::string& message) {
        QTimer::singleShot(ms, [message] {
            Application().guard("test", [message] { throw Exception(message); });
        });
    }
};

TEST_F(Reports, IsAStopBoxWithTheTitleOneOkButtonAndThePlainMessage) {
    // The byte E9 must appear as the letter é, not as broken UTF-8. The texts with tags and
    // entities must appear letter for letter, which is why the format has to be plain text: Qt's
    // automatic format could take them for markup.
    const std::pair<std::string, QString> cases[] = {
        {"List index out of bounds (-1)", "List index out of bounds (-1)"},
        {"'caf\xE9' is not a valid integer value",
         QString::fromUtf8("'caf\u00E9' is not a valid integer value.")},
        {"'<i>' is not a valid integer value", "'<i>' is not a valid integer value."},
        {"'&lt;' is not a valid integer value", "'&lt;' is not a valid integer value."},
        {"'<img src=x>' is not a valid integer value",
         "'<img src=x>' is not a valid integer value."},
    };
    for (const auto& [message, text] : cases) {
        // Every message in the table is different, so the dismissal of one does not silence the
        // next.
        failLater(0, message);
        ASSERT_TRUE(QTest::qWaitFor([&] { return openBox() && openBox()->isVisible(); }));
        QMessageBox* box = openBox();
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->windowTitle(), "Ombrelay");
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_FALSE(window.isEnabled()) << "the window takes no input while it is open";
        ASSERT_TRUE(dismiss());
        // Closing takes a turn of the event loop. The window is usable again only once the box is
        // gone, so this wait comes before the check on isEnabled.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !openBox(); }));
        EXPECT_TRUE(window.isEnabled());
    }
}

TEST_F(Reports, EveryClockGoesOnWhileTheBeatsOwnReportIsOpen) {
    // Position 1 makes the beat come every millisecond, so the nine starting lines are over
    // quickly and the failing line is soon reached.
    form.ScrollBar1.setPosition(1);
    parse("superman\npict banana\n");
    // The failure comes from the beat clock itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return openBox() != nullptr; }, 8000));
    EXPECT_EQ(openBox()->text(), "' banana' is not a valid integer value.");
    int beats = 0;
    // The wrapper keeps a copy of the old handler and calls it. It counts before the call because
    // the beat goes on throwing at superman's line, and a count placed after it would be skipped.
    form.beat.OnTimer = [&, beat = form.beat.OnTimer] {
        ++beats;
        beat();
    };
    const int ticksAtOpen = form.ticks;
    std::set<int> phases;
    watch(1000, [&] { phases.insert(form.phase); });
    ASSERT_TRUE(openBox());
    // A beat each millisecond could give about 1000 in this second; the bound of 100 leaves room
    // for a slow machine while still showing that the clock was not stopped.
    EXPECT_GE(beats, 100) << "the beat, whose failure is shown, goes on";
    EXPECT_GE(form.ticks - ticksAtOpen, 8) << "superman wobbles";
    EXPECT_TRUE(phases.count(1) && phases.count(2)) << "the phase changes";
    EXPECT_EQ(form.bobsuper->pc, 9) << "superman is held at his line";
}

TEST_F(Reports, ADismissedFailureStaysQuietUntilTheNextParseSoTheUserCanMendTheScript) {
    form.ScrollBar1.setPosition(1);
    parse("superman\npict banana\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return openBox() != nullptr; }, 8000));
    ASSERT_TRUE(dismiss());
    // The beat goes on failing every millisecond; nobody is asked again.
    int mostOpen = 0;
    // Looks every few milliseconds rather than once at the end, so a box that opened and closed in
    // between has a chance of being caught.
    watch(600, [&] { mostOpen = std::max(mostOpen, openBox() ? 1 : 0); });
    EXPECT_EQ(mostOpen, 0);
    EXPECT_EQ(form.bobsuper->pc, 9);
    EXPECT_TRUE(window.isEnabled());

    // The next parse re-arms: the failure, still there, is shown again.
    parse("");
    ASSERT_TRUE(QTest::qWaitFor([&] { return openBox() != nullptr; }, 2000));
    ASSERT_TRUE(dismiss());

    // The way out: empty the scripts, then parse.
    parse("all clear\n");
    QTest::qWait(300);
    EXPECT_FALSE(openBox());
    // An empty script leaves nothing to perform, so the beat has nothing left to fail on.
    EXPECT_EQ(form.bobsuper->script.Count(), 0);
}

TEST_F(Reports, FailuresThatComeWhileAReportIsOpenAreShownOneAfterAnother) {
    failLater(0, "first");
    failLater(10, "second");
    failLater(20, "first");
    failLater(30, "third");
    failLater(40, "second");
    std::vector<QString> shown;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return openBox() && openBox()->isVisible(); }));
        // The last failure is set for 40 ms, so after 60 both repeats have met their originals
        // either open or waiting. Five failures thus come down to three reports.
        QTest::qWait(60); // every failure has come
        shown.push_back(openBox()->text());
        int open = 0;
        // Counts the visible boxes among all top-level windows, since openBox() gives one box and
        // could not reveal a second.
        for (QWidget* widget : QApplication::topLevelWidgets())
            open += qobject_cast<QMessageBox*>(widget) && widget->isVisible();
        EXPECT_EQ(open, 1);
        ASSERT_TRUE(dismiss());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !openBox(); }));
    }
    EXPECT_EQ(shown, (std::vector<QString>{"first.", "second.", "third."}));
    QTest::qWait(50);
    EXPECT_FALSE(openBox());
}

TEST_F(Reports, AClickReachesNoControlWhileAReportIsOpen) {
    form.Memo1.load("vorn\nbanannas\n");
    failLater(0, "stop");
    ASSERT_TRUE(QTest::qWaitFor([&] { return openBox() != nullptr; }));
    const QPoint button = window.button()->mapTo(&window, window.button()->rect().center());
    // Sent to the native window, not to the button widget, so that it passes through the blocking
    // Qt applies to a window under a modal box. For that the button's centre is first mapped to
    // window coordinates.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, button);
    QTest::qWait(50);
    EXPECT_EQ(form.Memo1.text(), "vorn\nbanannas\n");
    EXPECT_EQ(form.selected, 5);
    ASSERT_TRUE(dismiss());
}

TEST_F(Reports, AHeldTempoArrowStopsWhenAReportOpens) {
    // Filled by hand with the bar's own range and value, so that the style puts the arrow where
    // the bar has it.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.singleStep = option.pageStep = 1;
    const QPoint arrow =
        bar->style()
            ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar)
            .center();
    QTest::mousePress(bar, Qt::LeftButton, {}, arrow);
    // The press itself makes one step, from 400 to 401, before any repeating starts.
    ASSERT_EQ(form.ScrollBar1.Position(), 401);
    failLater(100, "stop"); // before the press starts repeating
    ASSERT_TRUE(QTest::qWaitFor([&] { return openBox() != nullptr; }));
    const int atOpen = form.ScrollBar1.Position();
    // The release goes to the disabled window and is lost.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, arrow);
    // Long enough for a held arrow to begin repeating, had the press outlived the opening of the
    // box.
    QTest::qWait(1200);
    EXPECT_EQ(form.ScrollBar1.Position(), atOpen);
    EXPECT_FALSE(bar->isSliderDown());
    ASSERT_TRUE(dismiss());
    QTest::qWait(600);
    EXPECT_EQ(form.ScrollBar1.Position(), atOpen) << "nothing goes on after the report either";
}

TEST_F(Reports, ClosingTheWindowEndsTheProgramWhileAReportIsOpen) {
    failLater(0, "stop");
    ASSERT_TRUE(QTest::qWaitFor([&] { return openBox() != nullptr; }));
    // What the window manager's close button does: a close request to the
    // window, which Qt refuses for a window blocked by a modal box.
    QTimer::singleShot(0, [&] { window.windowHandle()->close(); });
    // A way out if closing fails: the loop then ends with 1 after three seconds instead of
    // hanging, and the check for 0 tells the two endings apart.
    QTimer::singleShot(3000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0) << "the program's loop did not end";
    EXPECT_FALSE(window.isVisible());
}

} // namespace
