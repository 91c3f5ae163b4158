#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class LastFailure;
class QPlainTextEdit;
class QTimer;
class TForm1;

// What the inspector shows: for each actor its position, frame, bubble and
// script with the next line marked (">"), and the line that failed last
// marked ("!") with the failure's message. Long scripts show the lines around
// the marks; long lines are cut. Rows count from 0 in `text`.
struct InspectorPage {
    QString text;
    std::vector<int> nextRows;
    std::vector<int> failedRows;
};
InspectorPage inspectorPage(const TForm1& form, const LastFailure& failure);

// A window beside the stage that shows the inspector's page, renewed at the
// display's pace while it is visible. It only reads the stage, and it takes
// input while a failure report is open.
class Inspector : public QWidget {
  public:
    Inspector(const TForm1& form, const LastFailure& failure, QWidget* parent = nullptr);

    // The page as shown now.
    QString text() const;
    // Reads the stage again.
    void refresh();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    const TForm1& form;
    const LastFailure& failure;
    QPlainTextEdit* view;
    QTimer* pace;
    QString shown;
};
