// The toolkit's floor for the stage: a bare window that repaints a 400x400
// image as often as the stage does (every 75 ms and every 500 ms), with none
// of the stage's work; with --every-ms N it repaints and shows the image at
// every tick of an N ms clock instead, as a naive window at a fast beat
// would. The window benchmark measures the program against it.
// Usage: ombrelay-bare-window [--every-ms N] [left top]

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
    explicit BareStage(int everyMs) : image(stageSize, stageSize, QImage::Format_RGB32) {
        setFixedSize(stageSize, stageSize);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setWindowTitle("bare window");
        for (QTimer* timer : {&effect, &beat}) {
            timer->setTimerType(Qt::PreciseTimer);
            connect(timer, &QTimer::timeout, this, &BareStage::repaintImage);
        }
        if (everyMs > 0) {
            beat.start(everyMs);
            return;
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
    QStringList arguments = QApplication::arguments().mid(1);
    int everyMs = 0;
    if (arguments.size() >= 2 && arguments[0] == "--every-ms") {
        everyMs = arguments[1].toInt();
        arguments = arguments.mid(2);
    }
    BareStage window(everyMs);
    if (arguments.size() == 2) window.move(arguments[0].toInt(), arguments[1].toInt());
    window.show();
    return application.exec();
}
