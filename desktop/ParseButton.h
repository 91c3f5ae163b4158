#pragma once

#include <QAbstractButton>

class TButton;

// Shows the core's push button: the platform's button face with the bound
// action's caption in the stage's own glyphs. Clicks, Space, and Enter while
// it has the focus press it.
class ParseButton : public QAbstractButton {
  public:
    ParseButton(const TButton& model, QWidget* parent = nullptr);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    const TButton& model;
};
