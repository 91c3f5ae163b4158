// Checks a screenshot of the running program: the stage's 400x400 black frame
// is on screen and each actor of the starting scene has ink at its place.
// Usage: stage_shot_check <screen.png> [expected-left expected-top]

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr int stageSize = 400;
constexpr QRgb black = 0xFF000000, white = 0xFFFFFFFF;

// The exact comparison relies on opaque pixels, which the RGB32 conversion in main provides. The
// coordinates must lie inside the image.
bool isBlack(const QImage& screen, int x, int y) {
    return screen.pixel(x, y) == black;
}

// Tests just the one-pixel outline, walking all four edges in one loop; what is inside does not
// matter. The containment test comes first, so no pixel outside the image is read.
bool frameAt(const QImage& screen, QPoint corner) {
    const QRect stage(corner, QSize(stageSize, stageSize));
    if (!screen.rect().contains(stage)) return false;
    for (int i = 0; i < stageSize; ++i) {
        if (!isBlack(screen, stage.left() + i, stage.top()) ||
            !isBlack(screen, stage.left() + i, stage.bottom()) ||
            !isBlack(screen, stage.left(), stage.top() + i) ||
            !isBlack(screen, stage.right(), stage.top() + i))
            return false;
    }
    return true;
}

// The expected corner is tried first, so it wins over another black outline elsewhere. Otherwise
// the topmost, then leftmost match counts. Testing two corners first spares most positions the
// edge walk, and an image under 400 pixels either way skips the loops.
std::optional<QPoint> findStage(const QImage& screen, QPoint expected) {
    if (frameAt(screen, expected)) return expected;
    for (int y = 0; y + stageSize <= screen.height(); ++y)
        for (int x = 0; x + stageSize <= screen.width(); ++x)
            if (isBlack(screen, x, y) && isBlack(screen, x + stageSize - 1, y) &&
                frameAt(screen, {x, y}))
                return QPoint(x, y);
    return std::nullopt;
}

// Does no clipping, so the area must lie inside the image. QRect's bottom and right are inclusive,
// hence the <= in both loops.
int inkIn(const QImage& screen, QRect area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (screen.pixel(x, y) != white) ++ink;
    return ink;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: stage_shot_check <screen.png> [left top]\n");
        return 2;
    }
    // A failed load gives a null image, which stays null through the conversion, so one test below
    // covers it.
    const QImage screen =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (screen.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    // The position is a hint: a frame found elsewhere still passes.
    const QPoint expected = argc == 4 ? QPoint(std::atoi(argv[2]), std::atoi(argv[3])) : QPoint();
    const std::optional<QPoint> stage = findStage(screen, expected);
    if (!stage) {
        std::printf("FAIL no 400x400 black frame on the screen\n");
        return 1;
    }
    std::printf("stage frame at %d,%d%s\n", stage->x(), stage->y(),
                *stage == expected ? " (where the window asked to be)" : "");

    // Each actor's tile inside its outer rows and columns, clear of its bubble's
    // tail; superman has wobbled a few pixels by now, so his area is wider.
    const struct {
        const char* name;
        // Relative to the stage's corner. With the stage at 100,200, vorn's tile covers x 151 to
        // 180 and y 252 to 280.
        QRect tile;
    } cast[] = {
        {"vorn", {51, 52, 30, 29}},
        {"rollergirl", {151, 152, 30, 29}},
        {"oddball", {101, 302, 30, 29}},
        {"superman", {285, 290, 62, 55}},
    };
    int failures = 0;
    for (const auto& actor : cast) {
        const int ink = inkIn(screen, actor.tile.translated(*stage));
        std::printf("%s %s: %d non-white pixels\n", ink > 0 ? "ok  " : "FAIL", actor.name, ink);
        if (ink == 0) ++failures;
    }
    // This patch must be wholly white; otherwise a dark or tinted stage would pass as ink for each
    // actor.
    const int strayInk = inkIn(screen, QRect(200, 20, 60, 60).translated(*stage));
    std::printf("%s empty stage area: %d non-white pixels\n", strayInk == 0 ? "ok  " : "FAIL",
                strayInk);
    if (strayInk != 0) ++failures;
    return failures == 0 ? 0 : 1;
}
