#pragma once

#include "stage/Unit1.h"

#include <QScrollArea>

class ClockSource;
class EditorView;
class ParseButton;
class StageView;
class TempoBar;

// The program's window: the core's form shown with real widgets at the
// form's stored geometry. The content scrolls when the window is smaller
// than it. The window turns input into calls on the form's components and
// does nothing else.
class StageWindow : public QScrollArea {
  public:
    explicit StageWindow(ClockSource& clocks, QWidget* parent = nullptr);
    ~StageWindow() override;

    TForm1& form() { return Form1; }
    StageView* stage() const { return stageView; }
    EditorView* editor() const { return editorView; }
    ParseButton* button() const { return parseButton; }
    TempoBar* tempoBar() const { return tempo; }

  protected:
    // Closing the window ends the program at once, a report open or not.
    void closeEvent(QCloseEvent* event) override;

  private:
    TForm1 Form1;
    StageView* stageView;
    EditorView* editorView;
    ParseButton* parseButton;
    TempoBar* tempo;
};
