#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/Memo.h"
#include "platform/ScrollBar.h"
#include "platform/Timer.h"
#include "stage/Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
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

int openReports() {
    int open = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(widget) && widget->isVisible()) ++open;
    return open;
}

bool closeOpenReport() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return false;
    box->button(QMessageBox::Ok)->click();
    return true;
}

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

// Collects what would be shown, in place of the box.
class CollectedReports : public ::testing::Test {
  protected:
    std::vector<std::string> reports;
    void SetUp() override {
        Application().OnException = [this](const std::string& text) { reports.push_back(text); };
    }
    void TearDown() override { Application().OnException = nullptr; }
};

TEST_F(CollectedReports, EveryKindOfFailureIsReportedAndNothingEscapesTheGuard) {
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
        reports.clear();
        Application().guard(fail);
        EXPECT_EQ(reports, std::vector<std::string>{shown});
    }
    reports.clear();
    Application().guard([] {});
    EXPECT_TRUE(reports.empty());
}

TEST_F(CollectedReports, AFailingBeatIsReportedAtEveryBeatAndHoldsItsActor) {
    VirtualClock clock;
    TForm1 form;
    form.Memo1->setPlainText("vorn\ngoto 0\n");
    form.Button1->click();
    ASSERT_TRUE(reports.empty());
    clock.advanceTo(1500); // "say", "i love gliv", "goto 0"
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(form.bobvorn->pc, -1);
    clock.advanceTo(3000);
    EXPECT_EQ(reports, std::vector<std::string>(3, "List index out of bounds (-1)"));
    EXPECT_EQ(form.bobvorn->pc, -1);
    // The failing beat stopped at vorn: superman, who comes next, did not move on.
    EXPECT_EQ(form.bobsuper->pc, 3);
    EXPECT_EQ(form.ticks, 3000 / 75);
}

struct ShownReport {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    int buttonCount = 0;
    Qt::WindowModality modality = Qt::NonModal;
};

// Runs the failure with the real box and reads the box while it is open.
ShownReport showFailure(const std::function<void()>& fail) {
    ShownReport shown;
    bool seen = false;
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = true;
        shown = {
            box->windowTitle(),         box->text(),          box->icon(), box->standardButtons(),
            int(box->buttons().size()), box->windowModality()};
        box->button(QMessageBox::Ok)->click();
    });
    Application().guard(fail);
    EXPECT_TRUE(seen) << "no report was open";
    EXPECT_FALSE(Application().reportOpen());
    return shown;
}

TEST(ErrorReport, IsAModalStopBoxWithTheTitleAndOneOkButton) {
    const std::pair<std::function<void()>, QString> cases[] = {
        {[] { throw EStringListError(-1); }, "List index out of bounds (-1)"},
        {[] { throw EConvertError("'x' is not a valid integer value"); },
         "'x' is not a valid integer value."},
        {[] { throw EConvertError("'caf\xE9' is not a valid integer value"); },
         QString::fromUtf8("'caf\u00E9' is not a valid integer value.")},
    };
    for (const auto& [fail, text] : cases) {
        const ShownReport shown = showFailure(fail);
        EXPECT_EQ(shown.text, text);
        EXPECT_EQ(shown.caption, "Ombrelay");
        EXPECT_EQ(shown.icon, QMessageBox::Critical);
        EXPECT_EQ(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(shown.buttonCount, 1);
        EXPECT_EQ(shown.modality, Qt::ApplicationModal);
    }
}

TEST(ErrorReport, TheStageKeepsMovingAndTakesNoInputWhileAReportIsOpen) {
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Memo1->setPlainText("vorn\nbanannas\n");

    int ticksAtOpen = -1, ticksBeforeClose = -1;
    std::set<int> phases;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (Application().reportOpen()) phases.insert(form.phase);
    });
    sampler.start(10);
    QTimer::singleShot(20, [&] {
        ticksAtOpen = form.ticks;
        // A click through the window system reaches no control of the blocked window.
        const QPoint button = form.Button1->mapTo(&form, form.Button1->rect().center());
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, button);
    });
    QTimer::singleShot(1100, [&] {
        ticksBeforeClose = form.ticks;
        closeOpenReport();
    });
    Application().guard([] { throw EStringListError(7); });

    EXPECT_GE(ticksBeforeClose - ticksAtOpen, 10);
    EXPECT_TRUE(phases.count(1) && phases.count(2));
    EXPECT_EQ(form.Memo1->toPlainText(), "vorn\nbanannas\n");
    EXPECT_EQ(form.selected, 5);
}

TEST(ErrorReport, AFailureAtEveryMillisecondBeatKeepsAtMostOneReportOpen) {
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.ScrollBar1->setValue(1);
    ASSERT_EQ(form.beat->Interval(), 1);
    form.Memo1->setPlainText("vorn\ngoto 0\n");
    form.Button1->click();

    int mostOpen = 0, dismissed = 0;
    std::vector<int> ticksWhileOpen;
    std::set<std::pair<int, int>> supermanWhileOpen;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const int open = openReports();
        mostOpen = std::max(mostOpen, open);
        if (open > 0) {
            ticksWhileOpen.push_back(form.ticks);
            supermanWhileOpen.insert({form.bobsuper->x, form.bobsuper->y});
        }
    });
    sampler.start(10);
    // The user dismisses the report now and then; the next beat opens another.
    QTimer dismisser;
    QObject::connect(&dismisser, &QTimer::timeout, [&] { dismissed += closeOpenReport(); });
    dismisser.start(700);
    bool finished = false;
    QTimer::singleShot(2000, [&] {
        form.beat->setEnabled(false);
        dismisser.stop();
        closeOpenReport();
        finished = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished && !Application().reportOpen(); }, 5000));
    sampler.stop();

    EXPECT_EQ(mostOpen, 1);
    EXPECT_GE(dismissed, 2); // the second one opened after the first was dismissed
    ASSERT_FALSE(ticksWhileOpen.empty());
    EXPECT_GE(ticksWhileOpen.back() - ticksWhileOpen.front(), 15);
    EXPECT_GE(supermanWhileOpen.size(), 3u);
    EXPECT_EQ(form.bobvorn->pc, -1);
    EXPECT_EQ(openReports(), 0);
}

} // namespace
