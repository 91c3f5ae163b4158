/*
 * Fills the table of callbacks with Qt's modal dialogs. Each call runs its own event loop until
 * the person answers and then returns the answer, so timers may fire before the caller goes on.
 */
#include "desktop/Prompts.h"

#include "platform/Application.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

// Read anew for each box, so a title that changes later is the one shown.
QString title() {
    return QString::fromStdString(Application().Title);
}

void box(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox message(icon, title(), text, QMessageBox::Ok, parent);
    message.setTextFormat(Qt::PlainText); // file names are data, never markup
    message.exec();
}

const QString scriptFilter = "Scripts (*.txt);;All files (*)";

} // namespace

Prompts Prompts::dialogs() {
    Prompts prompts;
    prompts.openScript = [](QWidget* parent) {
        // Cancelling gives a null string, which callers see as empty; the save choosers below do
        // the same.
        return QFileDialog::getOpenFileName(parent, "Open a script", QString(), scriptFilter);
    };
    prompts.saveScript = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, "Save the script", suggested, scriptFilter);
    };
    prompts.saveGif = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, "Save the recording", suggested,
                                            "GIF animations (*.gif);;All files (*)");
    };
    prompts.unsavedScript = [](QWidget* parent, const QString& name) {
        QMessageBox question(QMessageBox::Warning, title(),
                             "The script differs from " + name + ". Save it before closing?",
                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                             parent);
        question.setTextFormat(Qt::PlainText);
        question.setDefaultButton(QMessageBox::Save);
        switch (question.exec()) {
        case QMessageBox::Save:
            return Unsaved::Save;
        case QMessageBox::Discard:
            return Unsaved::Discard;
        // Escape and closing the box count as Cancel in Qt, so they land here too: only a plain
        // choice of Discard gives the script up.
        default:
            return Unsaved::Cancel;
        }
    };
    prompts.problem = [](QWidget* parent, const QString& text) {
        box(parent, QMessageBox::Warning, text);
    };
    prompts.note = [](QWidget* parent, const QString& text) {
        box(parent, QMessageBox::Information, text);
    };
    return prompts;
}
