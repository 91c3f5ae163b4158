#include "platform/Canvas.h"
#include "platform/VirtualClock.h"
#include "stage/Unit1.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// The baselines: filling the 400x400 surface with white, with the bitmap's own
// fill and with the C library's memset over the pixel buffer, the fastest
// plain fill there is (a loop of vector stores takes about twice as long).
void BM_FillSurfaceWhite(benchmark::State& state) {
    TCanvas canvas(400, 400);
    for (auto _ : state) {
        canvas.bitmap().fill(TCanvas::brushColor);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillSurfaceWhite);

void BM_FillSurfaceWhitePlain(benchmark::State& state) {
    TCanvas canvas(400, 400);
    for (auto _ : state) {
        std::memset(canvas.bitmap().bits(), 0xFF, 400 * 400 * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillSurfaceWhitePlain);

// The starting scene with all four bubbles showing, repainted beat after
// beat: the clearing redoes only what the last repaint drew. With `full`,
// the canvas forgets that before each repaint, which then clears all of it.
void repaintStartingScene(benchmark::State& state, bool full) {
    VirtualClock clock; // no real timers
    TForm1 form{clock};
    form.bobvorn->text = "i love gliv";
    form.bobgirl->text = "i like nerds";
    form.bobgirl->bubble = 1;
    form.bobsuper->text = "ready for";
    form.bobsuper->bubble = 1;
    form.bobodd->text = "gliv";
    form.phase = 1;
    for (auto _ : state) {
        if (full) (void)form.Image1.Canvas().bitmap();
        form.redraw();
        benchmark::ClobberMemory();
    }
}
void BM_RepaintStartingScene(benchmark::State& state) {
    repaintStartingScene(state, false);
}
BENCHMARK(BM_RepaintStartingScene);
void BM_RepaintStartingSceneFullClearing(benchmark::State& state) {
    repaintStartingScene(state, true);
}
BENCHMARK(BM_RepaintStartingSceneFullClearing);

} // namespace
