#include "platform/Application.h"
#include "stage/Unit1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    // Whole scale factors keep the stage's pixels crisp on dense screens.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication application(argc, argv);
    Application().Title = "Ombrelay";
    QApplication::setApplicationName("ombrelay");
    QGuiApplication::setDesktopFileName("org.ombrelay.Ombrelay");
    QApplication::setWindowIcon(QIcon(":/icon/MAINICON.xpm"));

    TForm1 Form1;
    Form1.show();
    return application.exec();
}
