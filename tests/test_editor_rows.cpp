/*
 * Checks that the rows EditorRows works out for a memo match the lines Qt's own text layout breaks
 * it into, and that text entering a memo comes out in Windows-1252 characters. An EditorRows is
 * built once the memo's text is set, read by index, and can delete rows from the memo's front.
 * displayedRows gives the reference in Unicode, so it passes through unicodeToCp1252 before the
 * comparison. The closing tests hold that conversion against its inverse and Qt's decoder.
 */
#include "desktop/QtText.h"
#include "platform/EditorRows.h"
#include "platform/Font.h"
#include "platform/Memo.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// The editor as the window has it: 65 pixels wide, the stage's font.
struct Editor {
    TMemo memo;
    Editor() {
        memo.setFont(stageFont());
        memo.setGeometry(0, 0, 65, 377);
    }
};

// The rows the editor itself lays out once shown.
std::vector<QString> displayedRows(TMemo& memo) {
    std::vector<QString> rows;
    QTextDocument* document = memo.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Called for its side effect: the layout may put off a block until its geometry is asked
        // for, and until then lineCount could be zero.
        document->documentLayout()->blockBoundingRect(block);
        QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            rows.push_back(
                block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength()));
    }
    return rows;
}

TEST(EditorRows, AgreeWithTheShownEditor) {
    Editor editor;
    editor.memo.setAttribute(Qt::WA_DontShowOnScreen);
    editor.memo.show();
    EXPECT_GE(EditorRows::wrapWidth(editor.memo), 58);
    // The fixed seed gives the same 200 texts on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    const QString alphabet = "  aiW|-.,!?mjxX\xE4\xC4" + QString(QChar(0x20AC));
    for (int round = 0; round < 200; ++round) {
        QString text;
        const int length = random.bounded(120);
        for (int i = 0; i < length; ++i)
            text +=
                random.bounded(15) == 0 ? QChar('\n') : alphabet[random.bounded(alphabet.size())];
        editor.memo.setScriptText(text);
        const EditorRows rows(editor.memo);
        const std::vector<QString> shown = displayedRows(editor.memo);
        // A text ending in a line break leaves an empty last block, which EditorRows does not
        // count: "a\n" is displayed as two rows and counts one. Just one is taken off, so "a\n\n"
        // counts two and an empty text none.
        const int expectedCount =
            static_cast<int>(shown.size()) - (!shown.empty() && shown.back().isEmpty() ? 1 : 0);
        ASSERT_EQ(rows.Count(), expectedCount) << text.toStdString();
        for (int i = 0; i < rows.Count(); ++i)
            ASSERT_EQ(rows.Get(i), unicodeToCp1252(shown[static_cast<size_t>(i)]))
                << text.toStdString();
    }
}

TEST(EditorRows, WrapLikeTheEditorWhetherShownOrNot) {
    Editor hidden;
    struct Case {
        QString text;
        std::vector<std::string> rows;
    };
    // 29 bars fit and the 30th wraps, with no word break to help. Spaces before a break stay on
    // the row they follow, even five of them after eight letters, so the next row starts with a
    // letter.
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a\n\nb\n", {"a", "", "b"}},
        {QString(29, '|'), {std::string(29, '|')}},
        {QString(30, '|'), {std::string(29, '|'), "|"}},
        {QString(19, '-'), {std::string(19, '-')}},
        {"aaaaaaaa bbbbbbbbb", {"aaaaaaaa ", "bbbbbbbbb"}},
        {"aaaaaaaa     bbbb", {"aaaaaaaa     ", "bbbb"}},
    };
    for (const Case& c : cases) {
        hidden.memo.setScriptText(c.text);
        const EditorRows rows(hidden.memo);
        std::vector<std::string> got;
        for (int i = 0; i < rows.Count(); ++i)
            got.push_back(rows.Get(i));
        EXPECT_EQ(got, c.rows) << c.text.toStdString();
    }
}

TEST(EditorRows, DeletingRowsTakesTheirLineBreaks) {
    Editor editor;
    // 35 bars wrap after 29, so the rows are 29 bars, 6 bars, next and last. The first row ends in
    // a wrap, so deleting it takes no line break and leaves the 6 bars.
    editor.memo.setScriptText(QString(35, '|') + "\nnext\nlast");
    const EditorRows rows(editor.memo);
    ASSERT_EQ(rows.Count(), 4);
    rows.deleteFirst(editor.memo, 1);
    EXPECT_EQ(editor.memo.toPlainText(), QString(6, '|') + "\nnext\nlast");
    const EditorRows again(editor.memo);
    again.deleteFirst(editor.memo, 2);
    EXPECT_EQ(editor.memo.toPlainText(), "last");
    const EditorRows lastRow(editor.memo);
    lastRow.deleteFirst(editor.memo, 1);
    EXPECT_EQ(editor.memo.toPlainText(), "");
}

TEST(Memo, HoldsOnlyWhatWindows1252CanWrite) {
    struct Case {
        QString in;
        QString out;
    };
    // A CR LF pair becomes one break, not two. The emoji is a surrogate pair in UTF-16 yet gives a
    // single question mark, so with the snowman there are two.
    const Case cases[] = {
        {"plain", "plain"},
        {"a\r\nb\rc\nd", "a\nb\nc\nd"},
        {QString("a") + QChar(0x2028) + "b" + QChar(0x2029) + "c", "a\nb\nc"},
        {QString::fromUtf8("\xE2\x98\x83\xF0\x9F\x98\x80"), "??"},
        {QString::fromUtf8("\xC3\xA4\xE2\x82\xAC\xE2\x80\xA6"),
         QString::fromUtf8("\xC3\xA4\xE2\x82\xAC\xE2\x80\xA6")},
        {QString(QChar(0x0101)), "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMemo::sanitize(c.in), c.out) << c.in.toStdString();
}

// Paste and drop both arrive through insertFromMimeData.
struct PastingMemo : TMemo {
    using TMemo::insertFromMimeData;
};

TEST(Memo, PastedAndTypedTextIsCleaned) {
    PastingMemo memo;
    memo.setAttribute(Qt::WA_DontShowOnScreen);
    memo.show();
    QMimeData pasted;
    pasted.setText(QString::fromUtf8("x\xE2\x98\x83y\r\nz"));
    memo.insertFromMimeData(&pasted);
    EXPECT_EQ(memo.toPlainText(), "x?y\nz");

    // Shift with Return is Qt's key for a line separator, U+2028, which must read back as an
    // ordinary line break.
    QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);
    for (const char* typed : {"\xE2\x82\xAC", "\xE2\x98\x83"}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                        QString::fromUtf8(typed));
        QCoreApplication::sendEvent(&memo, &press);
    }
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("x?y\nz\n\xE2\x82\xAC?"));
    EXPECT_FALSE(memo.toPlainText().contains(QChar(0x2028)));
}

TEST(Cp1252, RoundTripsEveryByte) {
    // Windows-1252 leaves five byte values unassigned; they too must map to characters that lead
    // back to the same byte.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(unicodeToCp1252(cp1252ToUnicode(all)), all);
    EXPECT_EQ(cp1252ToUnicode(std::string("\x80\xE4\xC4")),
              QString::fromUtf8("\xE2\x82\xAC\xC3\xA4\xC3\x84"));
}

} // namespace

namespace {

TEST(Cp1252, AgreesWithThePlatformDecoder) {
    QStringDecoder decoder("windows-1252");
    ASSERT_TRUE(decoder.isValid());
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        EXPECT_EQ(cp1252ToUnicode(static_cast<unsigned char>(b)),
                  QString(decoder.decode(QByteArrayView(&c, 1))).at(0))
            << b;
    }
}

} // namespace
