/*
 * Builds the stage and lets three timers run it. buildComponents() loads pictures and connects
 * handlers, then FormCreate() makes the four actors those handlers use. After that the beat ticks
 * the actors, the effect timer moves one of them, and the event timer flips the picture number
 * that redraw() shows. Handlers run through guarded(), which shares `acting` with the
 * application's guard.
 */
#include "stage/Unit1.h"

#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/IntConv.h"
#include "stage/Wobble.h"

namespace {

constexpr int stageSize = 400;
constexpr int beatPeriodMs = 500;
constexpr int effectPeriodMs = 75;
constexpr int eventPeriodMs = 400;
constexpr int tempoStartMs = 400;

} // namespace

TForm1::TForm1(ClockSource& clocks) : beat(clocks), effect(clocks), event(clocks) {
    buildComponents();
    FormCreate(this);
}

TForm1::~TForm1() = default;

template <class Handler> void TForm1::guarded(const char* origin, Handler&& handler) {
    // Drops a name left by an earlier failure, since tickActor() clears it only after a normal
    // return. The guard gets the address, so it can see the name set while the handler runs.
    acting = {};
    Application().guard(origin, handler, &acting);
}

void TForm1::buildComponents() {
    Image1.setBounds(0, 0, stageSize, stageSize);

    Memo1.setBounds(400, 0, 65, 377);
    // Lines are loaded one by one, each followed by a line break.
    Memo1.load(asset("script/builtin.txt"));

    Button1.setBounds(400, 376, 65, 25);
    ScrollBar1.setBounds(0, 400, 465, 17);

    igirl = TImageList::load("igirl");
    isuper = TImageList::load("isuper");
    ivorn = TImageList::load("ivorn");

    beat.setInterval(beatPeriodMs);
    beat.OnTimer = [this] { guarded("beat", [this] { beatTimer(&beat); }); };
    effect.setInterval(effectPeriodMs);
    effect.OnTimer = [this] { guarded("effect", [this] { effectTimer(&effect); }); };
    event.setInterval(eventPeriodMs);
    event.OnTimer = [this] { guarded("event", [this] { eventTimer(&event); }); };

    ActionList1.Actions = {&parseline, &changebeat};
    parseline.OnExecute = [this] {
        // A new parse is a new attempt: failures dismissed before may show again.
        Application().reports.rearm();
        guarded("parse!", [this] { parselineExecute(&parseline); });
    };
    changebeat.OnExecute = [this] { guarded("do it", [this] { changebeatExecute(&changebeat); }); };
    Button1.Action = &parseline;

    iodd = TImageList::load("iodd");

    // The position is in place before the change handler is attached, so the
    // beat keeps its 500 ms until the bar first moves.
    ScrollBar1.setParams(tempoStartMs, 1, 1000);
    ScrollBar1.SmallChange = 1;
    ScrollBar1.LargeChange = 1;
    ScrollBar1.OnChange = [this] {
        guarded("tempo bar", [this] { changebeatExecute(&ScrollBar1); });
    };
}

void TForm1::FormCreate(const void*) {
    // 5 selects nobody: script lines parsed before an actor is named are dropped.
    selected = 5;
    bobvorn = std::make_unique<Tbob>();
    bobvorn->script.Add("say");
    bobvorn->script.Add("i love gliv");
    bobgirl = std::make_unique<Tbob>();
    bobgirl->script.Add("think");
    bobgirl->script.Add("i like nerds");
    bobodd = std::make_unique<Tbob>();
    bobodd->pict = 0;
    bobodd->x = 100;
    bobodd->y = 300;
    bobsuper = std::make_unique<Tbob>();
    bobsuper->x = 300;
    bobsuper->y = 300;
    for (const char* line :
         {"nop", "think", "ready for", "nop", "nop", "takeoff!", "", "nop", "nop"})
        bobsuper->script.Add(line);
    bobgirl->x = 150;
    bobgirl->y = 150;
    bobvorn->x = 50;
    bobvorn->y = 50;
    Image1.Canvas();
}

void TForm1::tickActor(Tbob& actor, std::string_view name) {
    acting = name;
    actor.tick();
    // Skipped when tick() throws, which leaves the name in place for the guard.
    acting = {};
}

void TForm1::beatTimer(const void*) {
    tickActor(*bobvorn, "vorn");
    tickActor(*bobsuper, "superman");
    tickActor(*bobgirl, "rollergirl");
    tickActor(*bobodd, "oddball");
    redraw();
}

void TForm1::effectTimer(const void*) {
    // Raised first, so both coordinates are worked out from the same new count.
    ticks = wrapAdd(ticks, 1);
    bobsuper->setx(wobbleX(bobsuper->x, ticks));
    bobsuper->sety(wobbleY(bobsuper->y, ticks));
    redraw();
}

void TForm1::eventTimer(const void*) {
    // Alternates between 1 and 2; a start value other than 1 goes to 1 first. Nothing is drawn
    // here, so the change shows at the next beat or effect tick.
    phase = phase == 1 ? 2 : 1;
}

void TForm1::changebeatExecute(const void*) {
    // Serves both the button-style action and the bar. An unchanged period leaves the countdown
    // running, while a new one restarts it if the beat is enabled.
    beat.setInterval(ScrollBar1.Position());
}

void TForm1::redraw() {
    TCanvas& canvas = Image1.Canvas();
    // Comes before the actors, which are painted on top of it.
    canvas.Rectangle(0, 0, stageSize, stageSize);
    // These two follow `phase`, so any other picture number they were given is overwritten at each
    // redraw; the other two actors keep their own.
    bobvorn->pict = phase;
    bobsuper->pict = phase;
    // The order of painting decides who is in front where actors overlap: the last one painted
    // covers the others.
    bobvorn->paint(canvas, ivorn);
    bobsuper->paint(canvas, isuper);
    bobgirl->paint(canvas, igirl);
    bobodd->paint(canvas, iodd);
    Image1.Changed();
}
