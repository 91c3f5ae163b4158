#pragma once

#include <cstdint>

class TScrollBar;

// Where the parts of a horizontal tempo bar lie: an arrow button at
// each end, the trough between them, and a thumb whose place in the trough
// stands for the position. Coordinates are the bar's own.
class TempoBarGeometry {
  public:
    static constexpr int arrowLength = 14;
    static constexpr int thumbLength = 28;

    enum class Part { None, LessArrow, MoreArrow, LessPage, MorePage, Thumb };

    explicit TempoBarGeometry(const TScrollBar& bar);

    int troughLeft() const { return arrow; }
    int troughRight() const { return width - arrow; }
    int thumbLeft() const;
    Part partAt(int x, int y) const;
    // The position that puts the thumb's left edge at `left`, clamped to the range.
    int positionForThumbAt(int64_t left) const;

  private:
    int travel() const;

    const TScrollBar& bar;
    int width, height, arrow;
};
