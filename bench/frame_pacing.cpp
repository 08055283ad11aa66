// Frame pacing without vsync: the rate the loop achieves at a target of 60 and of 30 frames per
// second (the battery-saving rate), next to the limiter it replaced (a sleep of the frame's
// remaining time rounded down to whole milliseconds). Real time; "fps" and "errorPercent" are
// the figures, the time per iteration is one frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <string>

#include "engine/App.h"

namespace {

engine::App& app() {
    static engine::App* instance = [] {
        engine::AppOptions o;
        o.headless = true; // real time: no fixed frame time
        o.prefsPath = "/tmp/plonk_bench_pacing.sqlite3";
        auto* a = new engine::App(o);
        std::string error;
        if (!a->start(error)) std::abort();
        a->scenes().registerScene("Empty", [](engine::Scene&) {});
        a->scenes().loadScene("Empty");
        a->scenes().applyPendingLoad();
        return a;
    }();
    return *instance;
}

void report(benchmark::State& state, int64_t frames, std::chrono::steady_clock::duration spent, int target) {
    const double fps = static_cast<double>(frames) / std::chrono::duration<double>(spent).count();
    state.counters["fps"] = fps;
    state.counters["errorPercent"] = 100.0 * (fps / target - 1.0);
}

void BM_FramePacing(benchmark::State& state) {
    engine::App& a = app();
    const int target = static_cast<int>(state.range(0));
    a.clock().setTargetFrameRate(target);
    a.frame(); // starts the schedule
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        a.frame();
        ++frames;
    }
    report(state, frames, std::chrono::steady_clock::now() - start, target);
}
BENCHMARK(BM_FramePacing)->Arg(60)->Arg(30)->Iterations(180)->UseRealTime()->Unit(benchmark::kMillisecond);

// The limiter the loop had: after the frame's work, SDL_Delay of what was left of the frame time
// in whole milliseconds (truncated), skipped under a millisecond.
void BM_FramePacingWholeMillisecondDelay(benchmark::State& state) {
    engine::App& a = app();
    const int target = static_cast<int>(state.range(0));
    a.clock().setTargetFrameRate(0); // the App itself does not wait
    const double period = 1.0 / target;
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const uint64_t begin = SDL_GetPerformanceCounter();
        a.frame();
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - begin) / static_cast<double>(SDL_GetPerformanceFrequency());
        const double wait = period - spent;
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        ++frames;
    }
    report(state, frames, std::chrono::steady_clock::now() - start, target);
}
BENCHMARK(BM_FramePacingWholeMillisecondDelay)->Arg(60)->Arg(30)->Iterations(180)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
