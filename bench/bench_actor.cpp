/*
 * Measures the time and the heap allocations of one script tick, on an actor whose script loops
 * for ever.
 */
#include "AllocationCount.h"

#include "actors/vornUnit.h"

#include <benchmark/benchmark.h>

namespace {

// A realistic loop: bubble texts, styles, "nop", frames and a jump back.
Tbob showActor() {
    Tbob actor;
    for (const char* line :
         {"say", "greetings", "nop", "flyes out", "pict 3", "     to", "nop", "think", "i love you",
          "pict 0", "", "nop", "  GLIV", "pict 12", "hupp!", "goto 2"})
        actor.script.Add(line);
    return actor;
}

void BM_ActorTick(benchmark::State& state) {
    Tbob actor = showActor();
    // The first pass takes 16 ticks. "goto 2" then stores 0, which tick makes 1, so later passes
    // skip "say" and take 15: 64 ticks cover four passes.
    for (int i = 0; i < 64; ++i)
        actor.tick(); // reach steady state
    const std::size_t before = allocationCount();
    for (auto _ : state) {
        actor.tick();
        benchmark::DoNotOptimize(actor.pc);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_tick"] =
        static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ActorTick);

} // namespace
