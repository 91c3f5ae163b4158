/*
 * Takes a snapshot of an editor's displayed rows by wrapping each text block again in a layout of
 * its own. The constructor records each row's text and document position; reading and deleting
 * then work from that record, so a snapshot fits the document only until its next edit.
 */
#include "platform/EditorRows.h"

#include "desktop/QtText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

qreal EditorRows::wrapWidth(const QPlainTextEdit& memo) {
    // The viewport is the contents rectangle (the editor has no scroll bars);
    // it is valid before the editor is first shown, unlike the viewport itself.
    return memo.contentsRect().width() - 2 * memo.document()->documentMargin();
}

EditorRows::EditorRows(const QPlainTextEdit& memo) {
    const QTextDocument& document = *memo.document();
    // The character count includes the final block's separator, which a cursor cannot pass.
    documentEnd = document.characterCount() - 1;
    const qreal width = wrapWidth(memo);
    const QTextOption option = document.defaultTextOption();
    const QFont font = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString blockText = block.text();
        if (blockText.isEmpty()) {
            rows.push_back({block.position(), {}});
            continue;
        }
        QTextLayout layout(blockText, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            rows.push_back({block.position() + line.textStart(),
                            blockText.mid(line.textStart(), line.textLength())});
        }
        layout.endLayout();
    }
    count = static_cast<int>(rows.size());
    // The empty row is uncounted but stays in the list: "a" plus a break gives rows at 0 and 2,
    // and a count of 1.
    if (count > 0 && rows.back().text.isEmpty()) --count;
}

std::string EditorRows::Get(int index) const {
    return unicodeToCp1252(rows.at(static_cast<size_t>(index)).text);
}

void EditorRows::deleteFirst(QPlainTextEdit& memo, int rowCount) const {
    if (rowCount <= 0) return;
    // Compares with the stored rows, not the count, so deleting "a" and its break ends at 2.
    const int end = rowCount < static_cast<int>(rows.size())
                        ? rows[static_cast<size_t>(rowCount)].position
                        : documentEnd;
    QTextCursor cursor(memo.document());
    cursor.setPosition(0);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}
