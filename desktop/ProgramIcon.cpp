/*
 * Builds one icon from two embedded XPM pictures: the small one as it is, the large one at four
 * whole-number scales.
 */
#include "desktop/ProgramIcon.h"

#include "desktop/QtBitmap.h"
#include "platform/Assets.h"
#include "platform/Xpm.h"

#include <QImage>
#include <QPixmap>

namespace {

QImage embeddedPicture(const char* path) {
    // A copy, since the wrapped bitmap lives only in this call.
    return wrapBitmap(readXpm(asset(path)), QImage::Format_ARGB32).copy();
}

} // namespace

QIcon programIcon() {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(embeddedPicture("icon/MAINICON-16.xpm")));
    const QImage large = embeddedPicture("icon/MAINICON.xpm");
    // From 32 pixels this gives 32, 64, 128 and 256. The fast transformation repeats pixels
    // instead of blending them.
    for (int factor : {1, 2, 4, 8})
        icon.addPixmap(
            QPixmap::fromImage(large.scaled(large.width() * factor, large.height() * factor,
                                            Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    return icon;
}
