// The report box on a real X screen: without anything moving it, the screen
// shows the box's own picture where it stands, and once it is closed the
// window under it shows again. Run under Xvfb (report_box_screen.cmake).

#include "WaitFor.h"
#include "desktop/ParseButton.h"
#include "desktop/ReportBox.h"
#include "desktop/StageWindow.h"
#include "platform/Application.h"
#include "platform/VirtualClock.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Read from the root window in one request: the pixels really on the screen.
QImage onScreen(const QRect& area) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage painted(QWidget* widget, const QRect& area = QRect(QPoint(0, 0), QSize(-1, -1))) {
    return widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// Waits until the screen shows `expected` at `area`: a paint or flush may be
// a few events behind, and the editor's caret blinks.
bool screenShows(const QRect& area, const QImage& expected) {
    return waitFor([&] { return onScreen(area) == expected; });
}

int blackPixels(const QImage& image) {
    int black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            black += image.pixel(x, y) == 0xFF000000;
    return black;
}

class ReportBoxOnScreen : public ::testing::Test {
  protected:
    VirtualClock clock;
    ReportBox reports;
    StageWindow window{clock};

    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        Application().reports = FailureReports();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { Application().reports = FailureReports(); }
};

TEST_F(ReportBoxOnScreen, ShowsItsPictureOverTheWindowAndLeavesTheWindowWhenClosed) {
    window.form().Memo1.load("superman\npict banana\n");
    window.button()->click();
    clock.advanceTo(6000); // past superman's nine starting lines
    ASSERT_TRUE(waitFor([&] { return reports.box() != nullptr; }));
    QMessageBox* box = reports.box();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));

    const QRect boxArea = box->geometry();
    // Over another of the program's windows: where a dump of the screen by
    // xwd shows a black box although the screen does not.
    ASSERT_TRUE(window.geometry().intersects(boxArea));
    const QImage boxPicture = painted(box);
    ASSERT_EQ(boxPicture.size(), boxArea.size());
    EXPECT_LT(blackPixels(boxPicture), boxPicture.width() * boxPicture.height() / 4);
    EXPECT_TRUE(screenShows(boxArea, boxPicture))
        << blackPixels(onScreen(boxArea)) << " of " << boxArea.width() * boxArea.height()
        << " pixels on screen are black";

    box->button(QMessageBox::Ok)->click();
    ASSERT_TRUE(waitFor([&] { return window.isEnabled(); }));
    const QRect under = boxArea.intersected(window.geometry());
    const QImage windowPicture = painted(&window, under.translated(-window.geometry().topLeft()));
    EXPECT_TRUE(screenShows(under, windowPicture));
}

} // namespace
