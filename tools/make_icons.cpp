// Writes the program icon as PNGs for the desktop's icon theme: each size a whole multiple of
// the icon's own, every source pixel a solid block, so the art stays as crisp as on the stage.
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdio>

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "make_icons: %s\n", qPrintable(message));
    return 1;
}

// Qt's fast scaler samples rather than blends; checking each block keeps a change there from
// slipping blurred or shifted icons into a release.
bool isBlockCopy(const QImage& source, const QImage& magnified, int factor) {
    for (int y = 0; y < magnified.height(); ++y)
        for (int x = 0; x < magnified.width(); ++x)
            if (magnified.pixel(x, y) != source.pixel(x / factor, y / factor)) return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) return fail("usage: make_icons ICON.xpm OUTPUT_DIR SIZE...");
    const QString inputPath = QString::fromLocal8Bit(argv[1]);
    const QDir outputDir(QString::fromLocal8Bit(argv[2]));

    QImageReader reader(inputPath);
    QImage source = reader.read();
    if (source.isNull())
        return fail(QString("cannot read the icon '%1': %2").arg(inputPath, reader.errorString()));
    if (source.width() != source.height())
        return fail(QString("the icon '%1' is %2x%3, not square")
                        .arg(inputPath)
                        .arg(source.width())
                        .arg(source.height()));
    source = source.convertToFormat(QImage::Format_ARGB32);

    if (!outputDir.mkpath("."))
        return fail(QString("cannot create the folder '%1'").arg(outputDir.path()));

    for (int i = 3; i < argc; ++i) {
        bool isNumber = false;
        const int sizePx = QString::fromLocal8Bit(argv[i]).toInt(&isNumber);
        if (!isNumber || sizePx <= 0 || sizePx % source.width() != 0)
            return fail(QString("size '%1' is not a whole multiple of the icon's %2 pixels")
                            .arg(QString::fromLocal8Bit(argv[i]))
                            .arg(source.width()));
        const int factor = sizePx / source.width();
        const QImage magnified =
            source.scaled(sizePx, sizePx, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (!isBlockCopy(source, magnified, factor))
            return fail(QString("magnifying by %1 did not copy whole pixels").arg(factor));

        const QString outputPath = outputDir.filePath(QString("%1x%1.png").arg(sizePx));
        if (!magnified.save(outputPath, "PNG"))
            return fail(QString("cannot write '%1'").arg(outputPath));
    }
    return 0;
}
