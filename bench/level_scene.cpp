// A whole level frame headless: every component of the level scene updated and the frame drawn.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/Application.h"
#include "engine/App.h"

namespace {

engine::App& levelApp() {
    static engine::App* instance = [] {
        engine::AppOptions o;
        o.headless = true;
        o.fixedDeltaTime = 1.0f / 60.0f;
        o.prefsPath = "/tmp/plonk_bench_level.sqlite3";
        o.play = "0:1:2";
        app::registerComponentTypes();
        auto* a = new engine::App(o);
        std::string error;
        if (!a->start(error)) std::abort();
        app::setUpGame(*a, o);
        a->scenes().loadScene("Splash");
        a->scenes().applyPendingLoad();
        // Through the splash and the get-ready delay into play.
        for (int i = 0; i < 240; ++i) a->frame();
        return a;
    }();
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
