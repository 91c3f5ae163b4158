#pragma once

#include "actors/vornUnit.h"
#include "platform/ImageList.h"

#include <QScrollArea>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QAction;
class QActionGroup;
class QPushButton;
class ClockSource;
class TImage;
class TMemo;
class TScrollBar;
class TTimer;

// The stage window: the drawing area, the script editor, the "parse!" button,
// the tempo bar, the three clocks and the four sprite sets, and the stage's
// cast and handlers. The content scrolls when the window is smaller than it.
class TForm1 : public QScrollArea {
  public:
    explicit TForm1(ClockSource& clocks, QWidget* parent = nullptr);
    ~TForm1() override;

    // Components, in declaration order; the window owns them all.
    TImage* Image1;
    TImageList igirl;
    TImageList isuper;
    TImageList ivorn;
    std::unique_ptr<TTimer> beat;
    std::unique_ptr<TTimer> effect;
    std::unique_ptr<TTimer> event;
    QActionGroup* ActionList1;
    QAction* parseline;
    TMemo* Memo1;
    QPushButton* Button1;
    TImageList iodd;
    QAction* changebeat;
    TScrollBar* ScrollBar1;

    // The stage.
    std::unique_ptr<Tbob> bobvorn;
    std::unique_ptr<Tbob> bobgirl;
    std::unique_ptr<Tbob> bobsuper;
    std::unique_ptr<Tbob> bobodd;
    int32_t phase = 0;
    int32_t ticks = 0;
    int32_t selected = 0;

    // Handlers. Each may throw; the window runs them inside the application's
    // guard, which reports the failure.
    void FormCreate(QObject* Sender = nullptr);
    void beatTimer(QObject* Sender = nullptr);
    void effectTimer(QObject* Sender = nullptr);
    void eventTimer(QObject* Sender = nullptr);
    void changebeatExecute(QObject* Sender = nullptr);
    void parselineExecute(QObject* Sender = nullptr);
    void redraw();

    static constexpr int clientWidth = 465;
    static constexpr int clientHeight = 417;

  protected:
    // Closing the window ends the program at once, a report open or not.
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildComponents(ClockSource& clocks);
    // Runs a handler inside the application's guard, for the clock or control `origin`.
    template <class Handler> void guarded(const char* origin, Handler&& handler);
    // Ticks one actor of the beat, naming it while its line runs.
    void tickActor(Tbob& actor, std::string_view name);
    std::string_view acting;
    void dispatch(const std::string& line);
    void route(const std::string& line);
};
