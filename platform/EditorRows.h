#pragma once

#include <QPlainTextEdit>

#include <string>
#include <vector>

// The editor's lines as the dispatcher sees them: its displayed rows, each
// wrapped piece of a long line a row of its own. A snapshot of the editor
// taken at construction; it lays the rows out itself at the editor's wrap
// width, so it does not matter whether the editor has been shown.
class EditorRows {
  public:
    explicit EditorRows(const QPlainTextEdit& memo);

    // The displayed rows, less a final empty one (text ending in a line break).
    int Count() const { return count; }
    // Row `index` as Windows-1252 bytes, without a line break.
    std::string Get(int index) const;
    // Removes rows 0..rowCount-1 in one edit: from the start up to the start of
    // the next row, or to the end when none follows.
    void deleteFirst(QPlainTextEdit& memo, int rowCount) const;

    // Wrap width in pixels of the editor's rows.
    static qreal wrapWidth(const QPlainTextEdit& memo);

  private:
    struct Row {
        int position; // in the document
        QString text; // as the block holds it (toPlainText would turn U+00A0 into a space)
    };
    int documentEnd = 0;
    std::vector<Row> rows;
    int count = 0;
};
