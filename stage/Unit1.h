#pragma once

#include "actors/vornUnit.h"
#include "platform/Controls.h"
#include "platform/ImageList.h"
#include "platform/Memo.h"
#include "platform/Timer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The stage window as the core has it: its stored settings, its components
// (the drawing area, the script editor, the "parse!" button, the tempo bar,
// the three clocks, the four sprite sets and the action list), and the
// stage's cast and handlers. A shell shows it; the clocks run on `clocks`.
class TForm1 {
  public:
    explicit TForm1(ClockSource& clocks);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    std::string Caption = "Ombrelay";
    static constexpr int Left = 190;
    static constexpr int Top = 110;
    static constexpr int ClientWidth = 465;
    static constexpr int ClientHeight = 417;

    // Components, in declaration order; the window owns them all.
    TImage Image1;
    TImageList igirl;
    TImageList isuper;
    TImageList ivorn;
    TTimer beat;
    TTimer effect;
    TTimer event;
    TActionList ActionList1;
    TAction parseline{"parse!"};
    TMemo Memo1;
    TButton Button1;
    TImageList iodd;
    TAction changebeat{"do it"};
    TScrollBar ScrollBar1;

    // The stage.
    std::unique_ptr<Tbob> bobvorn;
    std::unique_ptr<Tbob> bobgirl;
    std::unique_ptr<Tbob> bobsuper;
    std::unique_ptr<Tbob> bobodd;
    int32_t phase = 0;
    int32_t ticks = 0;
    int32_t selected = 0;

    // Handlers. Each may throw; the components run them inside the
    // application's guard, which reports the failure.
    void FormCreate(const void* Sender = nullptr);
    void beatTimer(const void* Sender = nullptr);
    void effectTimer(const void* Sender = nullptr);
    void eventTimer(const void* Sender = nullptr);
    void changebeatExecute(const void* Sender = nullptr);
    void parselineExecute(const void* Sender = nullptr);
    void redraw();

  private:
    void buildComponents();
    // Runs a handler inside the application's guard, for the clock or
    // control `origin`.
    template <class Handler> void guarded(const char* origin, Handler&& handler);
    // Ticks one actor of the beat, naming it while its line runs.
    void tickActor(Tbob& actor, std::string_view name);
    void dispatch(const std::string& line);
    void route(const std::string& line);

    std::string_view acting;
};
