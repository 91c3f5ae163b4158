/*
 * Lays Qt widgets over the form's controls and joins them to the script file, the recording and
 * the inspector. Input goes into the form, whose change hooks lead back out to the stage view, the
 * recorder and the tempo tip. Opening and saving pass through the memo and then note the agreed
 * text in `file`, which closing compares with the memo. Problems and questions go through
 * `prompts`. The form's components must outlive the widgets, which sets the order of destruction.
 */
#include "desktop/StageWindow.h"

#include "desktop/EditorView.h"
#include "desktop/Inspector.h"
#include "desktop/ParseButton.h"
#include "desktop/QtText.h"
#include "desktop/StageView.h"
#include "desktop/TempoBar.h"
#include "platform/Application.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTimer>
#include <QToolTip>

#include <memory>

namespace {

template <class Widget> Widget* place(Widget* widget, const TControl& control) {
    widget->setGeometry(control.Left, control.Top, control.Width, control.Height);
    return widget;
}

// The returned function keeps the timer alive and gives the milliseconds since this call.
std::function<int64_t()> timeSinceNow() {
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    return [since] { return since->elapsed(); };
}

// The one local file a drop brings, or empty: text and other drops are the
// editor's own.
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    // Several files at once or a web address give an empty path, so the caller leaves the drop to
    // the editor.
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    return urls.front().toLocalFile();
}

} // namespace

// An empty `nowMs` means real time counted from here, which fits only clocks that run on real time
// too.
StageWindow::StageWindow(ClockSource& clocks, std::function<int64_t()> nowMs, QWidget* parent)
    : QScrollArea(parent), Form1(clocks),
      stageRecording(Form1, clocks, nowMs ? std::move(nowMs) : timeSinceNow()) {
    showTitle();
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus); // Tab goes round the controls, never to the frame
    // The client keeps its fixed size, so a smaller window scrolls and does not squeeze the stage.
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    resize(TForm1::ClientWidth, TForm1::ClientHeight);
    move(TForm1::Left, TForm1::Top);

    auto* client = new QWidget;
    client->setFixedSize(TForm1::ClientWidth, TForm1::ClientHeight);
    setWidget(client);
    // In the stored order, which is also the order in which they overlap.
    stageView = place(new StageView(Form1.Image1, client), Form1.Image1);
    editorView = place(new EditorView(Form1.Memo1, client), Form1.Memo1);
    parseButton = place(new ParseButton(Form1.Button1, client), Form1.Button1);
    tempo = place(new TempoBar(Form1.ScrollBar1, client), Form1.ScrollBar1);

    connect(parseButton, &QAbstractButton::clicked, this, [this] {
        // The core's button goes first, so the refresh shows the memo as the press left it.
        Form1.Button1.Click();
        editorView->refresh();
    });

    // The recording sees every finished picture the view is told of.
    auto present = Form1.Image1.OnChange;
    // The control holds a single hook, and the view set it in its constructor. It is kept and
    // called first; without that call the stage would no longer repaint. The view must therefore
    // be made before this line.
    Form1.Image1.OnChange = [this, present] {
        if (present) present();
        stageRecording.pictureChanged();
    };
    stageRecording.onLimit = [this] {
        // After the clock's tick has returned: the question is a dialog.
        QTimer::singleShot(0, this, [this] { stopRecording(true); });
    };
    // The tooltip follows the beat period, which the change handler sets.
    auto changeBeat = Form1.ScrollBar1.OnChange;
    // The earlier handler runs first, so the tip reads the new interval and not the old one.
    Form1.ScrollBar1.OnChange = [this, changeBeat] {
        if (changeBeat) changeBeat();
        showTempoTip();
    };
    showTempoTip();

    editorView->installEventFilter(this); // a dropped file opens; dropped text is the editor's
    addComfortActions();

    setTabOrder(editorView, parseButton);
    setTabOrder(parseButton, tempo);
    editorView->setFocus();
}

StageWindow::~StageWindow() {
    // This hook uses the tempo bar, which is deleted with the client below.
    Form1.ScrollBar1.OnChange = nullptr;
    // The inspector was made without a parent, so nothing else deletes it, and it holds references
    // to the form and the last failure.
    delete inspectorWindow;
    // The widgets refer to the form's components: they go first.
    delete takeWidget();
    Form1.Image1.OnChange = nullptr;
}

void StageWindow::addComfortActions() {
    // Entries without a method are connected by hand below: the table's pointer type takes only
    // methods without arguments that return nothing, while save() and saveAs() return bool and
    // opening needs a path first.
    const struct {
        const char* text;
        QKeySequence keys;
        void (StageWindow::*run)();
    } table[] = {
        {"Open...", QKeySequence(Qt::CTRL | Qt::Key_O), nullptr},
        {"Save", QKeySequence(Qt::CTRL | Qt::Key_S), nullptr},
        {"Save As...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), nullptr},
        {"Record", QKeySequence(Qt::CTRL | Qt::Key_R), &StageWindow::toggleRecording},
        {"Inspector", QKeySequence(Qt::CTRL | Qt::Key_I), &StageWindow::showInspector},
    };
    for (const auto& entry : table) {
        auto* action = new QAction(entry.text, this);
        action->setShortcut(entry.keys);
        // The shortcut works whichever control in the window has the focus, but only once the
        // action is added to a widget.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        comforts.append(action);
        if (entry.run) connect(action, &QAction::triggered, this, entry.run);
    }
    // The indices follow the table's order, so a new entry before "Record" shifts them.
    connect(comforts[0], &QAction::triggered, this, [this] {
        const QString path = prompts.openScript(this);
        if (!path.isEmpty()) openScript(path);
    });
    connect(comforts[1], &QAction::triggered, this, [this] { save(); });
    connect(comforts[2], &QAction::triggered, this, [this] { saveAs(); });
    recordAction = comforts[3];
    editorView->setExtraActions(comforts); // so that people find them
}

void StageWindow::showTitle() {
    setWindowTitle(file.windowTitle(cp1252ToUnicode(Form1.Caption)));
}

std::optional<std::string> StageWindow::readScript(const QString& path) {
    QString error;
    std::optional<std::string> text = ScriptFile::read(path, error);
    if (!text) prompts.problem(this, "The script was not opened: " + error + ".");
    return text;
}

bool StageWindow::startWith(const QString& path) {
    return takeScript(path, false);
}

bool StageWindow::openScript(const QString& path) {
    return takeScript(path, true);
}

// The file is read before anything changes, so one that cannot be read leaves the memo, the file's
// name and the title as they were.
bool StageWindow::takeScript(const QString& path, bool undoable) {
    const std::optional<std::string> text = readScript(path);
    if (!text) return false;
    if (undoable)
        Form1.Memo1.replaceAll(*text);
    else
        Form1.Memo1.load(*text);
    Form1.Memo1.setCaret(0); // an opened script shows from its top
    // The memo's own text is noted and not the bytes read, so any change the memo makes while
    // taking them in does not count as unsaved.
    file.matched(path, Form1.Memo1.text());
    showTitle();
    editorView->refresh();
    return true;
}

bool StageWindow::saveTo(const QString& path) {
    QString error;
    if (!ScriptFile::write(path, Form1.Memo1.text(), error)) {
        prompts.problem(this, "The script was not saved: " + error + ".");
        return false;
    }
    // Noted only after a successful write; after a failure the script still counts as differing
    // from its file.
    file.matched(path, Form1.Memo1.text());
    showTitle();
    return true;
}

// True only when the script was written. closeEvent() relies on this to keep the window open after
// a failed save.
bool StageWindow::save() {
    return file.isNamed() ? saveTo(file.path()) : saveAs();
}

bool StageWindow::saveAs() {
    const QString suggested = file.isNamed() ? file.path() : QDir::home().filePath("script.txt");
    const QString path = prompts.saveScript(this, suggested);
    return !path.isEmpty() && saveTo(path);
}

void StageWindow::toggleRecording() {
    if (stageRecording.isRecording()) {
        stopRecording(false);
        return;
    }
    QString error;
    if (!stageRecording.start(error)) {
        prompts.problem(this, "The recording did not start: " + error + ".");
        return;
    }
    // The label changes only once the recording runs, so a failed start still offers "Record".
    recordAction->setText("Stop Recording");
}

void StageWindow::stopRecording(bool atLimit) {
    // The limit's call is queued, so the person may have stopped the recording before it arrives;
    // then there is nothing left to do.
    if (!stageRecording.isRecording()) return;
    recordAction->setText("Record");
    QString error;
    if (!stageRecording.stop(error)) {
        prompts.problem(this, "The recording was lost: " + error + ".");
        return;
    }
    // The limit is shown in whole minutes: 600000 ms would read as 10.
    if (atLimit)
        prompts.note(this, QString("The recording stopped by itself at the GIF length limit of "
                                   "%1 minutes.")
                               .arg(StageRecording::limitMs / 60000));
    QString suggested = QDir::home().filePath("show.gif");
    // A failed save reports its reason and asks again, starting from the path just tried, while
    // the recording stays in its scratch file. Only a save that worked or a cancelled chooser
    // leaves the loop, and then the scratch file is dropped.
    while (true) {
        const QString path = prompts.saveGif(this, suggested);
        if (path.isEmpty()) break;
        if (stageRecording.save(path, error)) break;
        prompts.problem(this, "The recording was not saved: " + error + ".");
        suggested = path;
    }
    stageRecording.discard();
}

void StageWindow::showInspector() {
    // Made on first use and kept. It is placed only this once, 8 pixels to the right of the
    // window, so later calls leave it where the person moved it.
    if (!inspectorWindow) {
        inspectorWindow = new Inspector(Form1, lastFailure);
        const QRect frame = frameGeometry();
        inspectorWindow->move(frame.right() + 8, frame.top());
    }
    inspectorWindow->show();
    inspectorWindow->raise();
    inspectorWindow->activateWindow();
}

void StageWindow::showTempoTip() {
    const QString tip = QString("Beat period: %1 ms").arg(Form1.beat.Interval());
    // Changes that leave the interval as it was end here.
    if (tip == tempo->toolTip()) return;
    tempo->setToolTip(tip);
    // A tip in view follows the bar while it moves.
    if (QToolTip::isVisible() && tempo->underMouse())
        QToolTip::showText(QCursor::pos(), tip, tempo);
}

bool StageWindow::eventFilter(QObject* watched, QEvent* event) {
    // QScrollArea watches its client widget through this same function, so whatever is not the
    // editor's must go on to it.
    if (!editorView || watched != editorView) return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Returning false hands the event on to the editor, which keeps dragged text working.
        if (droppedFile(drag->mimeData()).isEmpty()) return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = droppedFile(drop->mimeData());
        if (path.isEmpty()) return false;
        drop->acceptProposedAction();
        // The result is not needed: a file that cannot be read has been reported by then.
        openScript(path);
        return true;
    }
    default:
        return false;
    }
}

void StageWindow::closeEvent(QCloseEvent* event) {
    // A script that belongs to no file closes without a question, since differsFrom() is false
    // until one is named.
    if (file.differsFrom(Form1.Memo1.text())) {
        switch (prompts.unsavedScript(this, file.name())) {
        case Prompts::Unsaved::Save:
            if (save()) break;
            // A failed save counts as Cancel: the window stays open and the text is kept.
            [[fallthrough]];
        case Prompts::Unsaved::Cancel:
            event->ignore();
            return;
        case Prompts::Unsaved::Discard:
            break;
        }
    }
    QScrollArea::closeEvent(event);
    // Qt ends the program by itself only when the last window closes, so an open inspector would
    // keep it running.
    QCoreApplication::quit();
}
