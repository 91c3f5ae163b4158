/*
 * Drives a stage by a virtual clock and checks the page of text the inspector writes about it. The
 * tests load a script, move the clock so that a known number of 500 ms beats has run, and compare
 * rows that actorPart cuts out of the page: row 0 is the actor's heading, row 1 its bubble, row 2
 * the script summary, and the script lines follow from row 3. The last two tests look beyond the
 * rows: an open inspector must not change how the stage runs, and it must stay usable while a
 * failure is reported.
 */
#include "ComfortWindow.h"
#include "WaitFor.h"

#include "desktop/Inspector.h"
#include "desktop/LastFailure.h"
#include "desktop/ReportBox.h"
#include "platform/Application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <string>

namespace {

QStringList pageLines(const QString& text) {
    return text.split('\n');
}

// The rows of one actor's part of the page, from its heading to the blank row.
QStringList actorPart(const QString& text, const QString& actor) {
    const QStringList lines = pageLines(text);
    QStringList part;
    bool inside = false;
    for (const QString& line : lines) {
        // The name must be followed by two spaces at the start of a row, so a failure row that
        // only mentions the actor does not open the part. An actor without a heading gives an
        // empty list, so the tests assert the size before they index with [].
        if (line.startsWith(actor + "  ")) inside = true;
        if (inside && line.isEmpty()) break;
        if (inside) part << line;
    }
    return part;
}

TEST_F(ComfortWindow, TheInspectorShowsEachActorAfterAFewBeats) {
    parse("rollergirl\nsay\nhello\n");
    clock.advanceTo(1000); // two beats: rollergirl's "think" and "i like nerds"
    window.showInspector();
    Inspector* inspector = window.inspector();
    ASSERT_NE(inspector, nullptr);
    const QStringList girl = actorPart(inspector->text(), "rollergirl");
    ASSERT_GE(girl.size(), 7) << inspector->text().toStdString();
    EXPECT_EQ(girl[0], "rollergirl  x 150  y 150  frame 0");
    EXPECT_EQ(girl[1], "  thought bubble: \"i like nerds\"");
    EXPECT_EQ(girl[2], "  script, 4 lines, next line 3");
    EXPECT_EQ(girl[3], "        1  think");
    EXPECT_EQ(girl[4], "        2  i like nerds");
    EXPECT_EQ(girl[5], "  >     3  say");
    EXPECT_EQ(girl[6], "        4  hello");
    EXPECT_TRUE(inspector->text().startsWith("No failure so far."));

    // At the display's pace, without being asked.
    clock.advanceTo(1500);
    // Only the virtual clock was moved, so the page has to renew itself in real time, for which
    // waitFor allows 2000 ms. value(5) gives an empty string if the row is absent, where [5] would
    // be out of range.
    EXPECT_TRUE(waitFor(
        [&] { return actorPart(inspector->text(), "rollergirl").value(5) == "        3  say"; },
        2000))
        << inspector->text().toStdString();
    // The third beat ran "say", which changes the kind of bubble and keeps its text.
    EXPECT_EQ(actorPart(inspector->text(), "rollergirl").value(1),
              "  speech bubble: \"i like nerds\"");
    const QStringList vorn = actorPart(inspector->text(), "vorn");
    ASSERT_GE(vorn.size(), 5);
    EXPECT_EQ(vorn[0], QString("vorn  x 50  y 50  frame %1").arg(form.phase));
    EXPECT_EQ(vorn[4], "  >     2  i love gliv") << "three beats: line 2 comes next";
}

TEST_F(ComfortWindow, TheInspectorMarksTheLineThatFailedWithItsMessage) {
    parse("oddball\nsay\ngoto x\n");
    clock.advanceTo(1000);
    window.showInspector();
    const QString text = window.inspector()->text();
    EXPECT_TRUE(text.startsWith(
        "Last failure (beat, oddball, line 2 \"goto x\"): ' x' is not a valid integer value."))
        << text.toStdString();
    const QStringList odd = actorPart(text, "oddball");
    ASSERT_GE(odd.size(), 6) << text.toStdString();
    EXPECT_EQ(odd[2], "  script, 2 lines, next line 2");
    EXPECT_EQ(odd[3], "        1  say");
    EXPECT_EQ(odd[4], "  >!    2  goto x");
    EXPECT_EQ(odd[5], "           ! ' x' is not a valid integer value.");

    // The next beat fails at the same line again; a fixed line moves on.
    form.bobodd->script.Clear();
    form.bobodd->script.Add("nop");
    form.bobodd->pc = 0;
    clock.advanceTo(1500);
    window.inspector()->refresh();
    const QStringList fixed = actorPart(window.inspector()->text(), "oddball");
    ASSERT_GE(fixed.size(), 4);
    EXPECT_EQ(fixed[3], "  >     1  nop") << "the line that failed is gone from the script";
}

TEST_F(ComfortWindow, WithTheInspectorOpenTheStageRunsAsWithout) {
    VirtualClock bareClock;
    TForm1 bare(bareClock);
    // "goto x" fails when it is reached, so the comparison covers failing beats as well.
    const std::string script = "all\nright\ngoto x\nsuperman\ndown\n";
    parse(script);
    bare.Memo1.load(script);
    bare.Button1.Click();
    window.showInspector();
    // Both clocks take the same 100 ms steps, and six beats fall within 3000 ms. A refresh after
    // each step gives the inspector thirty chances to disturb an actor, a script or the picture.
    for (int64_t ms = 100; ms <= 3000; ms += 100) {
        clock.advanceTo(ms);
        bareClock.advanceTo(ms);
        window.inspector()->refresh();
    }
    const std::pair<const Tbob*, const Tbob*> actors[] = {
        {form.bobvorn.get(), bare.bobvorn.get()},
        {form.bobgirl.get(), bare.bobgirl.get()},
        {form.bobsuper.get(), bare.bobsuper.get()},
        {form.bobodd.get(), bare.bobodd.get()}};
    for (const auto& [shown, alone] : actors) {
        EXPECT_EQ(shown->x, alone->x);
        EXPECT_EQ(shown->y, alone->y);
        EXPECT_EQ(shown->pc, alone->pc);
        EXPECT_EQ(shown->text, alone->text);
        EXPECT_EQ(shown->script.Lines(), alone->script.Lines());
    }
    EXPECT_TRUE(*form.Image1.Picture() == *bare.Image1.Picture());
}

TEST(InspectorDuringAReport, TakesInputWhileTheStageWindowDoesNot) {
    // The failure reports hang on the application, not on this window, so they are emptied before
    // the test and again after it.
    Application().reports = FailureReports();
    VirtualClock clock;
    ReportBox reports;
    StageWindow window(clock);
    window.show();
    window.showInspector();
    window.form().Memo1.load("vorn\ngoto x\n");
    window.form().Button1.Click();
    clock.advanceTo(1500); // vorn's third beat runs "goto x"
    ASSERT_TRUE(waitFor([&] { return reports.box() != nullptr; }, 2000))
        << window.inspector()->text().toStdString();
    EXPECT_FALSE(window.isEnabled());
    EXPECT_TRUE(window.inspector()->isEnabled());
    window.inspector()->refresh();
    EXPECT_TRUE(window.inspector()->text().contains("vorn, line 3 \"goto x\""))
        << window.inspector()->text().toStdString();
    reports.box()->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(waitFor([&] { return window.isEnabled(); }, 2000));
    Application().reports = FailureReports();
}

} // namespace
