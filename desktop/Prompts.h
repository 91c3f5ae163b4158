#pragma once

#include <QString>

#include <functional>

class QWidget;

// The questions and notes the window puts to the person: file choosers and
// message boxes. The window asks through these, so a test can answer.
struct Prompts {
    enum class Unsaved { Save, Discard, Cancel };

    // A file to open; empty when the person cancelled.
    std::function<QString(QWidget* parent)> openScript;
    // Where to save the script, starting from `suggested`; empty: cancelled.
    std::function<QString(QWidget* parent, const QString& suggested)> saveScript;
    // Where to save a recorded GIF; empty: cancelled.
    std::function<QString(QWidget* parent, const QString& suggested)> saveGif;
    // Closing with a script that differs from its file `name`.
    std::function<Unsaved(QWidget* parent, const QString& name)> unsavedScript;
    // Something could not be done; `text` says what and why.
    std::function<void(QWidget* parent, const QString& text)> problem;
    // Something the person should know, such as a recording that ended itself.
    std::function<void(QWidget* parent, const QString& text)> note;

    // Qt's file dialogs and message boxes, with the application's title.
    static Prompts dialogs();
};
