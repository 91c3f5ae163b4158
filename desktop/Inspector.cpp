/*
 * Renders the actors' scripts and the last failure as a text page, and shows it in a window that
 * keeps itself current. inspectorPage() reads the form and the failure afresh on each call and
 * returns the text together with the row numbers to highlight. While the window is visible a timer
 * calls refresh(), which touches the text view only when the page's text differs from the one
 * shown.
 */
#include "desktop/Inspector.h"

#include "desktop/LastFailure.h"
#include "desktop/QtText.h"
#include "desktop/ReportBox.h"
#include "stage/Unit1.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Enough to see where an actor is in its script, few enough to renew every frame.
constexpr int linesBefore = 10;
constexpr int linesAfter = 30;
constexpr int shownLineChars = 100;

// Script text can hold any byte; control characters would break the page's rows.
QString shownText(const std::string& bytes) {
    // One byte more than the limit is taken so that a cut can be noticed: 101 characters become
    // 100 and an ellipsis, while exactly 100 stay unmarked.
    QString text = cp1252ToUnicode(bytes.substr(0, shownLineChars + 1));
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QChar(0xB7);
    if (text.size() > shownLineChars) text = text.left(shownLineChars) + QChar(0x2026);
    return text;
}

// Collects the page and counts its rows. The count serves as the block number in the text view, so
// a text given to row() must hold no line break of its own. nextRow() has to be read before the
// row() call it refers to.
class PageWriter {
  public:
    InspectorPage page;

    void row(const QString& text) {
        page.text += text;
        page.text += '\n';
        ++rows;
    }
    int nextRow() const { return rows; }

  private:
    int rows = 0;
};

QString bubbleStyle(int32_t bubble) {
    if (bubble == 0) return "speech";
    if (bubble == 1) return "thought";
    return "style " + QString::number(bubble);
}

void writeActor(PageWriter& out, const char* name, const Tbob& actor,
                const std::optional<LastFailure::Seen>& failed) {
    out.row(
        QString("%1  x %2  y %3  frame %4").arg(name).arg(actor.x).arg(actor.y).arg(actor.pict));
    out.row("  " + bubbleStyle(actor.bubble) + " bubble: " +
            (actor.text.empty() ? QString("(no text)") : "\"" + shownText(actor.text) + "\""));

    // With 12 lines, a pc of 12 gives next 0. A negative pc is kept as it is, and is reported in
    // the script's heading.
    const int count = actor.script.Count();
    // The line the next beat performs: tick starts over past the end.
    const int next = actor.pc >= count ? 0 : actor.pc;
    const bool failedHere = failed && failed->actor == name;
    // -1 equals no index in the loop below, so nothing is marked when the failure belongs to
    // another actor.
    const int failedLine = failedHere ? failed->lineIndex : -1;
    // Widened before adding 1, since the index could be the largest int.
    out.row(QString("  script, %1 lines, next line %2%3")
                .arg(count)
                .arg(count == 0 ? QString("none") : QString::number(int64_t(next) + 1))
                .arg(count > 0 && next < 0 ? " (below the first: the next beat fails)" : ""));

    // The range is half-open: around line index 50 of 200 it runs from 40 up to, but not
    // including, 80. A negative index shows the first 30 lines, and an empty script gives an empty
    // range.
    auto shownRange = [count](int around) {
        return std::pair(std::max(0, around - linesBefore),
                         std::min(count, std::max(0, around) + linesAfter));
    };
    std::vector<std::pair<int, int>> ranges{shownRange(next)};
    // The failed index is checked against the present count before it gets a range. Ranges that
    // overlap or touch are joined so that no line prints twice: next 50 and failed 75 give 40 to
    // 105. With 300 lines, a failure at 200 stays apart as 190 to 230, and the sort puts the two
    // in script order.
    if (failedLine >= 0 && failedLine < count) {
        const auto around = shownRange(failedLine);
        if (around.first > ranges[0].second || around.second < ranges[0].first)
            ranges.push_back(around);
        else
            ranges[0] = {std::min(ranges[0].first, around.first),
                         std::max(ranges[0].second, around.second)};
        std::sort(ranges.begin(), ranges.end());
    }
    // The index after the last printed line, from which the gaps are counted. A first range
    // starting at 40 is preceded by "... 40 lines", and a script of 300 printed up to 105 ends
    // with "... 195 lines".
    int printedUpTo = 0;
    for (const auto& [from, to] : ranges) {
        if (from > printedUpTo) out.row(QString("      ... %1 lines").arg(from - printedUpTo));
        for (int i = from; i < to; ++i) {
            const bool isNext = i == next;
            const bool isFailed = i == failedLine;
            // Recorded before the row is written, while nextRow() still names it.
            if (isNext) out.page.nextRows.push_back(out.nextRow());
            if (isFailed) out.page.failedRows.push_back(out.nextRow());
            const QString mark = QString(isNext ? ">" : " ") + (isFailed ? "!" : " ");
            out.row(QString("  %1%2  %3")
                        .arg(mark)
                        .arg(int64_t(i) + 1, 5)
                        .arg(shownText(actor.script.Get(i))));
            // The message takes a row of its own under the line, highlighted along with it.
            if (isFailed) {
                out.page.failedRows.push_back(out.nextRow());
                out.row("           ! " + shownText(failed->text));
            }
        }
        printedUpTo = std::max(printedUpTo, to);
    }
    if (count > printedUpTo) out.row(QString("      ... %1 lines").arg(count - printedUpTo));
    out.row(QString());
}

} // namespace

InspectorPage inspectorPage(const TForm1& form, const LastFailure& failure) {
    PageWriter out;
    const std::optional<LastFailure::Seen>& failed = failure.last();
    if (!failed) {
        out.row("No failure so far.");
    } else {
        out.page.failedRows.push_back(out.nextRow());
        QString where = cp1252ToUnicode(failed->origin);
        if (!failed->actor.empty()) {
            where += ", " + cp1252ToUnicode(failed->actor);
            // A negative index stands for a failure without a script line; only its origin and
            // actor are then named.
            if (failed->lineIndex >= 0)
                where += QString(", line %1 \"%2\"")
                             .arg(int64_t(failed->lineIndex) + 1)
                             .arg(shownText(failed->line));
        }
        out.row("Last failure (" + where + "): " + shownText(failed->text));
    }
    out.row(QString());
    const std::pair<const char*, const Tbob*> cast[] = {{"vorn", form.bobvorn.get()},
                                                        {"rollergirl", form.bobgirl.get()},
                                                        {"superman", form.bobsuper.get()},
                                                        {"oddball", form.bobodd.get()}};
    // Each actor is dereferenced without a test, so the form must have all four of them before a
    // page is made.
    for (const auto& [name, actor] : cast)
        writeActor(out, name, *actor, failed);
    return out.page;
}

Inspector::Inspector(const TForm1& form, const LastFailure& failure, QWidget* parent)
    : QWidget(parent, Qt::Window), form(form), failure(failure) {
    setWindowTitle("Inspector — Ombrelay");
    setProperty(ReportBox::keepsInputProperty, true);
    view = new QPlainTextEdit(this);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    resize(420, 560);

    // Created idle; showEvent starts it and hideEvent stops it.
    pace = new QTimer(this);
    connect(pace, &QTimer::timeout, this, &Inspector::refresh);
}

QString Inspector::text() const {
    return view->toPlainText();
}

void Inspector::refresh() {
    const InspectorPage page = inspectorPage(form, failure);
    // The marks > and ! are part of the text, so an unchanged text needs no new highlights either.
    // Returning early also leaves the reader's selection alone.
    if (page.text == shown) return;
    shown = page.text;
    QScrollBar* vertical = view->verticalScrollBar();
    QScrollBar* horizontal = view->horizontalScrollBar();
    // setPlainText() resets the scroll position, so it is saved here and put back afterwards.
    const int top = vertical->value(), left = horizontal->value();
    view->setPlainText(page.text);
    vertical->setValue(top);
    horizontal->setValue(left);

    QList<QTextEdit::ExtraSelection> marks;
    // Rows are block numbers here, which holds because each row of the page ends in one line
    // break.
    auto mark = [&](int row, const QColor& colour) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(view->document()->findBlockByNumber(row));
        selection.format.setBackground(colour);
        selection.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(selection);
    };
    for (int row : page.nextRows)
        mark(row, QColor(255, 244, 170));
    for (int row : page.failedRows)
        mark(row, QColor(255, 200, 200));
    view->setExtraSelections(marks);
}

void Inspector::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Fills the page at once, without waiting for the first tick.
    refresh();
    // One tick per screen frame: 60 Hz gives 16 ms and 144 Hz gives 6. Rates above 1000 would
    // round down to 0 and are raised to 1 ms; without a screen or a usable rate it is 16.
    const qreal hz = screen() ? screen()->refreshRate() : 0;
    pace->start(hz >= 1 ? std::max(1, int(std::floor(1000.0 / hz))) : 16);
}

void Inspector::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A hidden window builds no pages; showEvent catches up when it returns.
    pace->stop();
}
