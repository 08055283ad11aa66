// A whole level frame (update and draw at 1080 x 1920, headless on the software renderer the game
// uses) with N enemies of mixed kinds made by the game's own factory, and what each extra enemy
// adds to the frame. BENCH_SHOT_DIR=folder saves a picture of each frame size there.
#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdlib>
#include <map>
#include <string>

#include "LevelBenchApp.h"
#include "level/GameController.h"
#include "playfield/GameAreaManager.h"

namespace {

engine::App& levelApp() {
    // Through the splash and the get-ready delay into play.
    static engine::App* instance = bench::startLevelApp("0:1:2", "/tmp/plonk_bench_entities.sqlite3", 240);
    return *instance;
}

// By frame size asked for: the enemies there were and the mean processor time of a frame, for
// the slope between sizes (processor time, like the benchmark's own figure, since the machine is
// shared).
struct Measured {
    int enemies = 0;
    double seconds = 0.0;
};
std::map<int, Measured>& measured() {
    static std::map<int, Measured> bySize;
    return bySize;
}

void BM_LevelFrameWithEntities(benchmark::State& state) {
    engine::App& a = levelApp();
    plonk::GameAreaManager& field = *plonk::GameController::instance->gameAreaManager;
    const int wanted = static_cast<int>(state.range(0));
    // Kinds that leave nothing behind (no trails, webs or copies), so the count holds while it
    // runs. Enemies are only added, so the sizes run smallest first; spread over the field.
    const char* kinds[] = {"FlyEnemy", "GhostEnemy", "EyeballEnemy", "SparkEnemy"};
    auto topUp = [&] {
        for (int i = static_cast<int>(field.enemies.size()); static_cast<int>(field.enemies.size()) < wanted && i < 4 * wanted; ++i)
            field.spawnEnemy(kinds[i % 4], {100.0f + static_cast<float>((i * 97) % 700), 150.0f + static_cast<float>((i * 53) % 1050)});
    };
    // Past the new enemies' appearance, so every one is in its moving animation; topped up once
    // more for the level's own trails that have faded meanwhile.
    topUp();
    for (int i = 0; i < 120; ++i) a.frame();
    topUp();
    for (int i = 0; i < 60; ++i) a.frame();

    const std::clock_t start = std::clock();
    for (auto _ : state) {
        a.frame();
        a.renderFrame();
    }
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    const Measured now{static_cast<int>(field.enemies.size()), seconds / static_cast<double>(state.iterations())};
    measured()[wanted] = now;
    const Measured& fewest = measured().begin()->second;
    if (now.enemies > fewest.enemies)
        state.counters["ms_per_extra_enemy"] = (now.seconds - fewest.seconds) * 1e3 / static_cast<double>(now.enemies - fewest.enemies);
    state.counters["enemies"] = static_cast<double>(now.enemies);

    if (const char* dir = std::getenv("BENCH_SHOT_DIR")) {
        // The software renderer keeps the presented frame in the window surface, so it reads back.
        a.renderer().screenshot(std::string(dir) + "/entities_" + std::to_string(wanted) + ".png");
    }
}
BENCHMARK(BM_LevelFrameWithEntities)->Arg(10)->Arg(40)->Arg(130)->Unit(benchmark::kMillisecond);

} // namespace
