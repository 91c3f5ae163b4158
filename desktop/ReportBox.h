#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>

class QWidget;

// Shows the application's failure reports: a stop box with the title, the
// message as plain text and one OK button. It opens after the failing
// handler has returned, so every clock goes on ticking while it is open; the
// other top-level windows (but those marked with keepsInputProperty) take no
// input meanwhile, but closing the main
// window still ends the program. Reports that wait are shown one after
// another.
class ReportBox : public QObject {
  public:
    ReportBox();
    ~ReportBox() override;

    // The open box, or null.
    QMessageBox* box() const { return open; }

    // A top-level window with this property true keeps taking input while a
    // report is open (the inspector, which shows what failed).
    static constexpr const char* keepsInputProperty = "ombrelayKeepsInputDuringReports";

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showNext();
    void closed();
    void cancelPress();

    QPointer<QMessageBox> open;
    QList<QPointer<QWidget>> disabled;
    QPointer<QWidget> previouslyActive;
    QPointer<QWidget> previousFocus;
    QPointer<QWidget> pressed; // the widget that holds a mouse button down
};
