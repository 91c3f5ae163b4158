// The toolkit's floor for the stage: a bare window that repaints a 400x400
// image as often as the stage does (every 75 ms and every 500 ms), with none
// of the stage's work. The window benchmark measures the program against it.
// Usage: ombrelay-bare-window [left top]

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int stageSize = 400;
constexpr int effectPeriodMs = 75;
constexpr int beatPeriodMs = 500;

class BareStage : public QWidget {
  public:
    BareStage() : image(stageSize, stageSize, QImage::Format_RGB32) {
        setFixedSize(stageSize, stageSize);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setWindowTitle("bare window");
        for (QTimer* timer : {&effect, &beat}) {
            timer->setTimerType(Qt::PreciseTimer);
            connect(timer, &QTimer::timeout, this, &BareStage::repaintImage);
        }
        effect.start(effectPeriodMs);
        beat.start(beatPeriodMs);
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image); }

  private:
    void repaintImage() {
        // The stage clears its surface and draws its frame at each repaint.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawRect(0, 0, stageSize - 1, stageSize - 1);
        painter.end();
        update();
    }

    QImage image;
    QTimer effect;
    QTimer beat;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    BareStage window;
    if (argc == 3) window.move(QString(argv[1]).toInt(), QString(argv[2]).toInt());
    window.show();
    return application.exec();
}
