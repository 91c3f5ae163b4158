#include "desktop/QtBitmap.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Xpm.h"
#include "stage/Unit1.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

int main(int argc, char** argv) {
    // Whole scale factors keep the stage's pixels crisp on dense screens.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication application(argc, argv);
    Application().Title = "Ombrelay";
    QApplication::setApplicationName("ombrelay");
    QGuiApplication::setDesktopFileName("org.ombrelay.Ombrelay");
    const Bitmap icon = readXpm(asset("icon/MAINICON.xpm"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(wrapBitmap(icon, QImage::Format_ARGB32))));

    TForm1 Form1;
    Form1.show();
    return application.exec();
}
