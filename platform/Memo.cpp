#include "platform/Memo.h"

#include "platform/Cp1252.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    // The default margin of 4 leaves 55 pixels of a 65-pixel editor; 2 leaves
    // 59, room for the 29-bar meter line.
    document()->setDocumentMargin(2);
}

QString TMemo::sanitize(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    const QList<uint> codePoints = text.toUcs4();
    for (qsizetype i = 0; i < codePoints.size(); ++i) {
        const char32_t c = codePoints[i];
        if (c == '\r') {
            clean += '\n';
            if (i + 1 < codePoints.size() && codePoints[i + 1] == '\n') ++i;
        } else if (c == '\n' || c == 0x2028 || c == 0x2029 || c == 0x0B || c == 0x0C || c == 0x85) {
            clean += '\n';
        } else if (isCp1252(c)) {
            clean += QChar(char16_t(c));
        } else {
            clean += '?';
        }
    }
    return clean;
}

void TMemo::setScriptText(const QString& text) {
    setPlainText(sanitize(text));
    moveCursor(QTextCursor::End);
}

void TMemo::showEvent(QShowEvent* event) {
    QPlainTextEdit::showEvent(event);
    // The editor opens on the top of its text; the caret stays after the last
    // line, where typing goes on.
    if (!shownBefore) verticalScrollBar()->setValue(0);
    shownBefore = true;
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    // Shift+Enter would insert a line separator inside the line.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (isReadOnly()) return;
        textCursor().insertText("\n");
        ensureCursorVisible();
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.front().isPrint() && sanitize(typed) != typed) {
        if (isReadOnly()) return;
        textCursor().insertText(sanitize(typed));
        ensureCursorVisible();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    const QString clean = sanitize(committed);
    if (clean == committed) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent replacement(event->preeditString(), event->attributes());
    replacement.setCommitString(clean, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&replacement);
}

void TMemo::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText()) return;
    textCursor().insertText(sanitize(source->text()));
    ensureCursorVisible();
}
