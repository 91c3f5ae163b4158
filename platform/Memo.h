#pragma once

#include <QPlainTextEdit>

// The script editor. It holds only what Windows-1252 can write, so what it
// shows is what the actors get: a typed, pasted or dropped character outside
// Windows-1252 becomes "?", and every kind of line break becomes a line break.
class TMemo : public QPlainTextEdit {
  public:
    explicit TMemo(QWidget* parent = nullptr);

    // Replaces the whole text as a paste would bring it in.
    void setScriptText(const QString& text);

    // The text as it enters the editor.
    static QString sanitize(const QString& text);

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    bool shownBefore = false;
};
