#pragma once

#include <QScrollBar>

// A horizontal bar whose keys move the way they point: Left, Up and Page Up
// one step down, Right, Down and Page Down one step up, Home and End to the
// ends. (Qt's horizontal bar swaps Left and Right by default.) A click moves
// by a step, never to where it lands: no jump on a middle click or a
// Shift+click.
class TScrollBar : public QScrollBar {
  public:
    explicit TScrollBar(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
