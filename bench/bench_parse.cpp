#include "desktop/Font.h"
#include "platform/Memo.h"
#include "platform/VirtualClock.h"
#include "stage/Unit1.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "ShortLines.h"

#include <benchmark/benchmark.h>

namespace {

// Qt's own editor taking the text and laying out every block, as the editor
// of the stage once was: what a parse of its rows could not cost less than.
void BM_EditorTakeAndLayOut(benchmark::State& state) {
    const QString text = QString::fromStdString(shortLines(static_cast<int>(state.range(0))));
    QPlainTextEdit memo;
    memo.setFont(stageFont());
    memo.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo.document()->setDocumentMargin(2);
    memo.setGeometry(0, 0, 65, 377);
    memo.setAttribute(Qt::WA_DontShowOnScreen);
    memo.show();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        memo.setPlainText(text);
        QTextDocument* document = memo.document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            document->documentLayout()->blockBoundingRect(block);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
    }
}
BENCHMARK(BM_EditorTakeAndLayOut)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The parse of an editor that holds the text (filling it is not timed).
void BM_Parse(benchmark::State& state) {
    const std::string text = shortLines(static_cast<int>(state.range(0)));
    VirtualClock clock;
    TForm1 form{clock};
    for (auto _ : state) {
        form.Memo1.load(text);
        for (auto* actor : {&form.bobvorn, &form.bobgirl, &form.bobsuper, &form.bobodd})
            (*actor)->script.Clear();
        QElapsedTimer timer;
        timer.start();
        form.parselineExecute();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
    }
}
BENCHMARK(BM_Parse)->Arg(100000)->Arg(200000)->UseManualTime()->Unit(benchmark::kMillisecond);

// 300 KB in one line: a single word without a space (broken inside, row after
// row), against short words that break after their spaces. Both cost rows in
// proportion to their length.
void BM_ParseOneLine(benchmark::State& state) {
    constexpr size_t bytes = 300 * 1000;
    std::string text;
    if (state.range(0) == 0) {
        text.assign(bytes, 'a');
    } else {
        while (text.size() < bytes)
            text += "say hi ";
    }
    VirtualClock clock;
    TForm1 form{clock};
    form.selected = 1;
    for (auto _ : state) {
        form.Memo1.load(text);
        form.bobvorn->script.Clear();
        QElapsedTimer timer;
        timer.start();
        form.parselineExecute();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
    }
    state.SetLabel(state.range(0) == 0 ? "no space" : "short words");
}
BENCHMARK(BM_ParseOneLine)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
