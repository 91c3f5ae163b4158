#pragma once

#include <QScrollBar>

class TScrollBar;

// Shows the core's tempo bar. Its keys move the way they point (Left, Up and
// Page Up one step down, Right, Down and Page Down one step up, Home and End
// to the ends; Qt's horizontal bar swaps Left and Right by default), and a
// click moves by a step, never to where it lands: no jump on a middle click
// or a Shift+click. Every move goes to the core's bar, which runs its
// change handler.
class TempoBar : public QScrollBar {
  public:
    TempoBar(TScrollBar& model, QWidget* parent = nullptr);
    ~TempoBar() override;

    // Shows the core's position, without telling the core again.
    void showPosition();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    TScrollBar& model;
};
