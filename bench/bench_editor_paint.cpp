#include "platform/EditorPainter.h"
#include "platform/Memo.h"

#include <benchmark/benchmark.h>

namespace {

// The window's editor: its client area inside the border.
constexpr int clientWidth = TMemo::textWidth + 2 * TMemo::margin;
constexpr int clientHeight = 377 - 2 * TMemo::border;

// The baseline: the same bitmap filled white, what a repaint cannot beat.
void BM_EditorFillView(benchmark::State& state) {
    Bitmap client(clientWidth, clientHeight);
    for (auto _ : state) {
        client.fill(editorPainter::background);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EditorFillView);

// A full view of text: every row filled to the wrap width with "m w" words,
// the densest ink the script is likely to have, and a selection over half of
// the rows with the caret at its end.
void BM_EditorPaintFullView(benchmark::State& state) {
    TMemo memo;
    std::string text;
    for (int row = 0; row < 40; ++row)
        text += "mmm www mmm www mmm\n";
    memo.load(text);
    memo.select(state.range(0) ? 10 : 0, state.range(0) ? 10 + 15 * 20 : 0);
    Bitmap client(clientWidth, clientHeight);
    const EditorViewState view{0, true, true};
    for (auto _ : state) {
        editorPainter::paint(client, memo, view);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EditorPaintFullView)->ArgName("selection")->Arg(0)->Arg(1);

} // namespace
