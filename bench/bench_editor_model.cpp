#include "platform/Canvas.h"
#include "platform/EditorModel.h"
#include "platform/Memo.h"

#include "ShortLines.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int editorWrapWidth = TMemo::textWidth;
const auto stageAdvances = TMemo::stageAdvances;

const GlyphAdvances& advances() {
    static const GlyphAdvances table = stageAdvances();
    return table;
}

// The same words in one line, a space between each, up to `bytes`.
std::string wordsInOneLine(size_t bytes) {
    static const char* const words[] = {"say", "hello", "there", "vorn", "banannas", "i", "nop"};
    std::string text;
    for (size_t i = 0; text.size() < bytes; ++i) {
        text += words[i % std::size(words)];
        text += ' ';
    }
    text.resize(bytes);
    return text;
}

std::string oneWord(size_t bytes) {
    std::string text;
    while (text.size() < bytes)
        text += "banannas-vorn";
    text.resize(bytes);
    return text;
}

// What a parse does with the editor: every line read once, then all deleted
// in one edit; the layout of the text taken in is part of it.
size_t consume(EditorModel& model, const std::string& text) {
    model.load(text);
    const size_t rows = model.rowCount();
    const size_t count = model.lineCount();
    for (size_t i = 0; i < count; ++i) {
        std::string line = model.line(i);
        benchmark::DoNotOptimize(line);
    }
    model.deleteLeadingRows(count);
    return rows;
}

enum Kind { OneWord, WordsInOneLine, ShortLines };

std::string textOf(Kind kind, size_t bytes) {
    switch (kind) {
    case OneWord:
        return oneWord(bytes);
    case WordsInOneLine:
        return wordsInOneLine(bytes);
    case ShortLines:
        break;
    }
    std::string text = shortLines(bytes / 5);
    text.resize(bytes);
    return text;
}

// 300 KB three ways side by side: one line without a space, one line of
// short words, short lines.
void BM_EditorModelConsume300KB(benchmark::State& state) {
    const std::string text = textOf(static_cast<Kind>(state.range(0)), 300 * 1024);
    EditorModel model(advances(), editorWrapWidth);
    size_t rows = 0;
    for (auto _ : state)
        rows = consume(model, text);
    state.counters["rows"] = static_cast<double>(rows);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_EditorModelConsume300KB)
    ->ArgName("kind")
    ->Arg(OneWord)
    ->Arg(WordsInOneLine)
    ->Arg(ShortLines)
    ->Unit(benchmark::kMillisecond);

void BM_EditorModelConsumeLines(benchmark::State& state) {
    const std::string text = shortLines(static_cast<size_t>(state.range(0)));
    EditorModel model(advances(), editorWrapWidth);
    for (auto _ : state)
        consume(model, text);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EditorModelConsumeLines)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The 29 rows a 377-pixel editor shows.
constexpr size_t rowsInView = 29;

// One typed character in the middle of a big text, and the rows in view read
// as a shell would to draw them: a byte moved in the buffer, the row offsets
// after it shifted, the rows near the edit re-wrapped.
void BM_EditorModelTypeInTheMiddle(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(state.range(1)) << 20;
    EditorModel model(advances(), editorWrapWidth);
    model.load(textOf(static_cast<Kind>(state.range(0)), bytes));
    model.setCaret(bytes / 2);
    size_t top = model.rowOf(model.caret());
    for (auto _ : state) {
        model.type("x");
        top = model.topRowShowingCaret(top, rowsInView);
        for (size_t row = top; row < top + rowsInView; ++row)
            benchmark::DoNotOptimize(model.row(row));
        benchmark::DoNotOptimize(model.xOf(model.caret()));
    }
    state.counters["rows"] = static_cast<double>(model.rowCount());
}
BENCHMARK(BM_EditorModelTypeInTheMiddle)
    ->ArgNames({"kind", "MB"})
    ->Args({ShortLines, 1})
    ->Args({ShortLines, 16})
    ->Args({WordsInOneLine, 1})
    ->Args({OneWord, 1})
    ->Args({OneWord, 16})
    ->Unit(benchmark::kMicrosecond);

// Typing a line with Enter, then Backspace over it, at the end of 1 MB.
void BM_EditorModelTypeAndEraseAtTheEnd(benchmark::State& state) {
    EditorModel model(advances(), editorWrapWidth);
    model.load(shortLines(200000));
    for (auto _ : state) {
        for (const char* typed : {"s", "a", "y"})
            model.type(typed);
        model.insertLineBreak();
        for (int i = 0; i < 4; ++i)
            model.backspace();
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_EditorModelTypeAndEraseAtTheEnd)->Unit(benchmark::kMicrosecond);

// Undoing a parse of 100,000 lines brings all their rows back.
void BM_EditorModelUndoConsume(benchmark::State& state) {
    const std::string text = shortLines(100000);
    EditorModel model(advances(), editorWrapWidth);
    for (auto _ : state) {
        state.PauseTiming();
        consume(model, text);
        state.ResumeTiming();
        model.undo();
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_EditorModelUndoConsume)->Unit(benchmark::kMillisecond);

void BM_EditorModelLoad16MB(benchmark::State& state) {
    const std::string text = shortLines((size_t(16) << 20) / 6);
    EditorModel model(advances(), editorWrapWidth);
    for (auto _ : state)
        model.load(text);
    state.counters["rows"] = static_cast<double>(model.rowCount());
}
BENCHMARK(BM_EditorModelLoad16MB)->Unit(benchmark::kMillisecond);

} // namespace
