#pragma once

#include <QElapsedTimer>
#include <QWidget>

class TImage;

// Shows the stage's image control: the latest finished picture, at most once
// per display frame. A beat may come every millisecond, but nobody sees more
// pictures than the screen shows, and Qt's widgets do not pace their paints
// to the display themselves.
class StageView : public QWidget {
  public:
    StageView(TImage& image, QWidget* parent = nullptr);
    ~StageView() override;

    // Paints since the view was made.
    int presentations() const { return presented; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void changed();
    int frameIntervalMs() const;

    TImage& image;
    QElapsedTimer sinceStart;
    qint64 lastPresentMs = -1000;
    bool scheduled = false;
    int presented = 0;
};
