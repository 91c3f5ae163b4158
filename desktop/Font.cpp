/*
 * Builds the pixel font for the stage's text, registering its resource file on the first call
 * only.
 */
#include "desktop/Font.h"

#include <QFontDatabase>

QFont stageFont() {
    static const bool registered =
        QFontDatabase::addApplicationFont(":/fonts/ms_sans_serif.ttf") >= 0;
    Q_UNUSED(registered);
    QFont font("MS Sans Serif");
    font.setPixelSize(13);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setKerning(false);
    return font;
}
