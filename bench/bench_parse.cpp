#include "platform/Memo.h"
#include "platform/VirtualClock.h"
#include "stage/Unit1.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QTextBlock>

#include <benchmark/benchmark.h>

namespace {

// Short lines: actor names, keywords and plain lines, as a long show would have.
QString editorText(int lineCount) {
    static const char* const mix[] = {
        "vorn",    "say",   "hello there", "nop",        "pict 3", "superman", "think",
        "",        "all",   "goto 4",      "rollergirl", "bow",    "none",     "oops",
        "oddball", "cheer", "  =D",        "freeze",     "run"};
    QString text;
    for (int i = 0; i < lineCount; ++i) {
        text += mix[i % std::size(mix)];
        text += '\n';
    }
    return text;
}

// The editor taking the text and laying out every block: the least a parse of
// the editor's rows could cost.
void BM_EditorTakeAndLayOut(benchmark::State& state) {
    const QString text = editorText(static_cast<int>(state.range(0)));
    TMemo memo;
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
    const QString text = editorText(static_cast<int>(state.range(0)));
    VirtualClock clock;
    TForm1 form{clock};
    for (auto _ : state) {
        form.Memo1->setScriptText(text);
        for (auto* actor : {&form.bobvorn, &form.bobgirl, &form.bobsuper, &form.bobodd})
            (*actor)->script.Clear();
        QElapsedTimer timer;
        timer.start();
        form.parselineExecute();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
    }
}
BENCHMARK(BM_Parse)->Arg(100000)->Arg(200000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
