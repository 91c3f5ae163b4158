#pragma once

#include "GifPalette.h"

#include <QImage>
#include <QString>

#include <vector>

class QIODevice;
struct GifFileType;

// Writes an animated GIF that loops forever, frame by frame as they come.
// Each frame after the first holds only the box that changed, drawn over the
// previous one. Pictures are magnified `scale` times, nearest neighbour.
// `out` must outlive the writer.
class GifWriter {
  public:
    GifWriter(QIODevice& out, QSize pictureSize, int scale, GifPalette palette);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    void addFrame(const QImage& picture, int delayCs);
    // Ends the file. False when anything failed on the way.
    bool finish();
    QString errorString() const { return error; }

  private:
    static int write(GifFileType* gif, const unsigned char* bytes, int length);
    void fail(const QString& step, int code);
    void writeLoopForever();

    QIODevice& out;
    QSize size;
    int scale;
    GifPalette palette;
    GifFileType* gif = nullptr;
    QImage previous;
    std::vector<unsigned char> line;
    QString error;
};

// The smallest box holding every pixel in which the two pictures differ;
// empty when they are equal. Both must be 32-bit and of one size.
QRect changedBox(const QImage& before, const QImage& after);
