#pragma once

#include "desktop/LastFailure.h"
#include "desktop/Prompts.h"
#include "desktop/ScriptFile.h"
#include "desktop/StageRecording.h"
#include "stage/Unit1.h"

#include <QList>
#include <QScrollArea>

#include <cstdint>
#include <functional>

class ClockSource;
class EditorView;
class Inspector;
class ParseButton;
class QAction;
class StageView;
class TempoBar;

// The program's window: the core's form shown with real widgets at the
// form's stored geometry. The content scrolls when the window is smaller
// than it. The window turns input into calls on the form's components; its
// comforts (open and save, the inspector, recording) are reached by
// shortcuts and the editor's menu, never by controls of their own.
class StageWindow : public QScrollArea {
  public:
    // `nowMs` is the time of `clocks` (by default the time since the window
    // was made), which a recording's frames are timed by.
    explicit StageWindow(ClockSource& clocks, std::function<int64_t()> nowMs = {},
                         QWidget* parent = nullptr);
    ~StageWindow() override;

    TForm1& form() { return Form1; }
    StageView* stage() const { return stageView; }
    EditorView* editor() const { return editorView; }
    ParseButton* button() const { return parseButton; }
    TempoBar* tempoBar() const { return tempo; }

    // How the window asks for files and shows problems.
    Prompts prompts = Prompts::dialogs();
    const ScriptFile& scriptFile() const { return file; }
    StageRecording& recording() { return stageRecording; }
    // The inspector, once it was opened.
    Inspector* inspector() const { return inspectorWindow; }
    // Open (Ctrl+O), Save (Ctrl+S), Save As (Ctrl+Shift+S), Record (Ctrl+R),
    // Inspector (Ctrl+I).
    const QList<QAction*>& comfortActions() const { return comforts; }

    // The program's file argument: the editor starts with its text, with
    // nothing to undo. False when it cannot be read; a box says why.
    bool startWith(const QString& path);
    // Replaces the editor's text with the file's, as one edit to undo.
    bool openScript(const QString& path);
    bool save();
    bool saveAs();
    // Starts a recording, or stops it and asks where to save the GIF.
    void toggleRecording();
    void showInspector();

  protected:
    // Closing ends the program at once, a report open or not; only a named
    // script that differs from its file is offered to be saved first.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void addComfortActions();
    // The file's text in the editor: at start, or as an edit Ctrl+Z undoes.
    bool takeScript(const QString& path, bool undoable);
    std::optional<std::string> readScript(const QString& path);
    bool saveTo(const QString& path);
    void stopRecording(bool atLimit);
    void showTempoTip();
    void showTitle();

    TForm1 Form1;
    LastFailure lastFailure{Form1};
    ScriptFile file;
    StageRecording stageRecording;
    // Null until made: the scroll area filters the client's events from setWidget on.
    StageView* stageView = nullptr;
    EditorView* editorView = nullptr;
    ParseButton* parseButton = nullptr;
    TempoBar* tempo = nullptr;
    Inspector* inspectorWindow = nullptr;
    QList<QAction*> comforts;
    QAction* recordAction = nullptr;
};
