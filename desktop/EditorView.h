#pragma once

#include <QFrame>

class TMemo;

// Shows the core's script editor and turns keys and clicks into edits.
class EditorView : public QFrame {
  public:
    EditorView(TMemo& model, QWidget* parent = nullptr);

    // Repaints when the model changed since the last paint.
    void refresh();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    size_t rowsInView() const;
    void changed();

    TMemo& model;
    size_t topRow = 0;
    uint64_t shownRevision = ~uint64_t(0);
};
