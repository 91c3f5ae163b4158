#pragma once

#include "platform/Canvas.h"

#include <QWidget>

#include <memory>

// The stage's image control. Its canvas, a bitmap of the control's size, is
// created white on first use; the widget only shows the finished picture.
class TImage : public QWidget {
  public:
    explicit TImage(QWidget* parent = nullptr);

    TCanvas& Canvas();
    bool hasPicture() const { return canvas != nullptr; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::unique_ptr<TCanvas> canvas;
};
