// A whole level frame headless: every component of the level scene updated and the frame drawn.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "LevelBenchApp.h"

namespace {

engine::App& levelApp() {
    // Through the splash and the get-ready delay into play.
    static engine::App* instance = bench::startLevelApp("0:1:2", "/tmp/plonk_bench_level.sqlite3", 240);
    return *instance;
}

void BM_LevelFrameUpdateAndDraw(benchmark::State& state) {
    engine::App& a = levelApp();
    for (auto _ : state) {
        a.frame();
        a.renderFrame();
    }
}
BENCHMARK(BM_LevelFrameUpdateAndDraw)->Unit(benchmark::kMillisecond);

void BM_LevelFrameUpdateOnly(benchmark::State& state) {
    engine::App& a = levelApp();
    for (auto _ : state) a.frame();
}
BENCHMARK(BM_LevelFrameUpdateOnly)->Unit(benchmark::kMicrosecond);

} // namespace
