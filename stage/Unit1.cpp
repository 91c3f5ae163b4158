#include "stage/Unit1.h"

#include "desktop/QtText.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Canvas.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/IntConv.h"
#include "platform/Memo.h"
#include "platform/ScrollBar.h"
#include "platform/Timer.h"
#include "stage/Wobble.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QPushButton>

namespace {

constexpr int stageSize = 400;
constexpr int beatPeriodMs = 500;
constexpr int effectPeriodMs = 75;
constexpr int eventPeriodMs = 400;
constexpr int tempoStartMs = 400;

QString builtinScript() {
    return cp1252ToUnicode(asset("script/builtin.txt"));
}

} // namespace

TForm1::TForm1(ClockSource& clocks, QWidget* parent) : QScrollArea(parent) {
    setWindowTitle("Ombrelay");
    setFont(stageFont());
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus); // Tab goes round the controls, never to the frame
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    resize(clientWidth, clientHeight);
    move(190, 110);
    buildComponents(clocks);
    FormCreate(this);
}

TForm1::~TForm1() = default;

void TForm1::closeEvent(QCloseEvent* event) {
    QScrollArea::closeEvent(event);
    QCoreApplication::quit();
}

template <class Handler> void TForm1::guarded(const char* origin, Handler&& handler) {
    acting = {};
    Application().guard(origin, handler, &acting);
}

void TForm1::buildComponents(ClockSource& clocks) {
    auto* client = new QWidget;
    client->setFixedSize(clientWidth, clientHeight);
    setWidget(client);

    Image1 = new TImage(client);
    Image1->setGeometry(0, 0, stageSize, stageSize);

    Memo1 = new TMemo(client);
    Memo1->setGeometry(400, 0, 65, 377);
    // Lines are loaded one by one, each followed by a line break.
    Memo1->setScriptText(builtinScript());

    Button1 = new QPushButton(client);
    Button1->setGeometry(400, 376, 65, 25);
    Button1->setAutoDefault(true); // Enter presses it while it has the focus

    ScrollBar1 = new TScrollBar(client);
    ScrollBar1->setGeometry(0, 400, 465, 17);

    igirl = TImageList::load("igirl");
    isuper = TImageList::load("isuper");
    ivorn = TImageList::load("ivorn");

    beat = std::make_unique<TTimer>(clocks);
    beat->setInterval(beatPeriodMs);
    beat->OnTimer = [this] { guarded("beat", [this] { beatTimer(nullptr); }); };
    effect = std::make_unique<TTimer>(clocks);
    effect->setInterval(effectPeriodMs);
    effect->OnTimer = [this] { guarded("effect", [this] { effectTimer(nullptr); }); };
    event = std::make_unique<TTimer>(clocks);
    event->setInterval(eventPeriodMs);
    event->OnTimer = [this] { guarded("event", [this] { eventTimer(nullptr); }); };

    ActionList1 = new QActionGroup(this);
    ActionList1->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    parseline = new QAction("parse!", ActionList1);
    connect(parseline, &QAction::triggered, this,
            [this] {
                // A new parse is a new attempt: failures dismissed before may show again.
                Application().reports.rearm();
                guarded("parse!", [this] { parselineExecute(parseline); });
            });
    changebeat = new QAction("do it", ActionList1);
    connect(changebeat, &QAction::triggered, this,
            [this] { guarded("do it", [this] { changebeatExecute(changebeat); }); });

    Button1->setText(parseline->text());
    connect(Button1, &QPushButton::clicked, parseline, [this] { parseline->trigger(); });

    iodd = TImageList::load("iodd");

    // The position is in place before the change handler is attached, so the
    // beat keeps its 500 ms until the bar first moves.
    ScrollBar1->setRange(1, 1000);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(1);
    ScrollBar1->setValue(tempoStartMs);
    connect(ScrollBar1, &QScrollBar::valueChanged, this,
            [this] { guarded("tempo bar", [this] { changebeatExecute(ScrollBar1); }); });

    setTabOrder(Memo1, Button1);
    setTabOrder(Button1, ScrollBar1);
    Memo1->setFocus();
}

void TForm1::FormCreate(QObject*) {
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
    Image1->Canvas();
}

void TForm1::tickActor(Tbob& actor, std::string_view name) {
    acting = name;
    actor.tick();
    acting = {};
}

void TForm1::beatTimer(QObject*) {
    tickActor(*bobvorn, "vorn");
    tickActor(*bobsuper, "superman");
    tickActor(*bobgirl, "rollergirl");
    tickActor(*bobodd, "oddball");
    redraw();
}

void TForm1::effectTimer(QObject*) {
    ticks = wrapAdd(ticks, 1);
    bobsuper->setx(wobbleX(bobsuper->x, ticks));
    bobsuper->sety(wobbleY(bobsuper->y, ticks));
    redraw();
}

void TForm1::eventTimer(QObject*) {
    phase = phase == 1 ? 2 : 1;
}

void TForm1::changebeatExecute(QObject*) {
    beat->setInterval(ScrollBar1->value());
}

void TForm1::redraw() {
    TCanvas& canvas = Image1->Canvas();
    canvas.Rectangle(0, 0, stageSize, stageSize);
    bobvorn->pict = phase;
    bobsuper->pict = phase;
    bobvorn->paint(canvas, ivorn);
    bobsuper->paint(canvas, isuper);
    bobgirl->paint(canvas, igirl);
    bobodd->paint(canvas, iodd);
    Image1->update();
}
