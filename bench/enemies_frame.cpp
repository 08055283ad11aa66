// Enemies at full load: 60 living enemies of mixed kinds over a ragged free polygon while a
// 1,000-point line is being drawn, one play-field frame (the line-hit pass and every move).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "LevelBenchApp.h"
#include "level/GameController.h"
#include "playfield/GameAreaManager.h"
#include "playfield/MaskImage.h"

namespace {

engine::App& enemiesApp() {
    static engine::App* instance = [] {
        engine::App* a = bench::startLevelApp("0:1:2", "/tmp/plonk_bench_enemies.sqlite3", 300);

        plonk::GameAreaManager& field = *plonk::GameController::instance->gameAreaManager;
        plonk::MaskImage& mask = *field.world.mask;
        // A ragged free polygon: teeth cut along the bottom and the top.
        for (int k = 0; k < 20; ++k) {
            float x = 20.0f + 44.0f * static_cast<float>(k);
            float y = k % 2 ? 1350.0f : 0.0f, d = k % 2 ? -1.0f : 1.0f;
            std::vector<engine::Vec2> cut;
            for (float t = 0; t <= 120.0f; t += 10.0f) cut.push_back({x, y + d * t});
            for (float t = 10; t <= 20.0f; t += 10.0f) cut.push_back({x + t, y + d * 120.0f});
            for (float t = 110; t >= 0.0f; t -= 10.0f) cut.push_back({x + 20.0f, y + d * t});
            mask.fillRegion(cut);
        }
        mask.applyTextureChanges();
        const char* kinds[] = {"SlimeEnemy", "FlyEnemy", "GhostEnemy", "SpiderEnemy", "EyeballEnemy", "MorpherEnemy"};
        for (int i = 0; static_cast<int>(field.enemies.size()) < 60 && i < 200; ++i)
            field.spawnEnemy(kinds[i % 6], {150.0f + static_cast<float>((i * 97) % 600), 250.0f + static_cast<float>((i * 53) % 850)});
        return a;
    }();
    return *instance;
}

void BM_SixtyEnemiesWithLongLine(benchmark::State& state) {
    engine::App& a = enemiesApp();
    plonk::GameAreaManager& field = *plonk::GameController::instance->gameAreaManager;
    // A 1,000-point meander kept in the middle band, away from the teeth.
    std::vector<engine::Vec2> line;
    for (int i = 0; i < 1000; ++i) {
        int row = i / 80, col = i % 80;
        float x = 50.0f + 10.0f * static_cast<float>(row % 2 ? 79 - col : col);
        line.push_back({x, 200.0f + 10.0f * static_cast<float>(row)});
    }
    for (auto _ : state) {
        field.linePoints = line;
        field.hasStartedDrawing = field.isMoving = true;
        field.update();
        state.PauseTiming();
        // Hits roll the line back and cost lives; put the level back as it was.
        plonk::GameController::instance->lives = 3;
        plonk::GameController::instance->gamePaused = false;
        state.ResumeTiming();
    }
    state.counters["enemies"] = static_cast<double>(field.enemies.size());
    (void)a;
}
BENCHMARK(BM_SixtyEnemiesWithLongLine)->Unit(benchmark::kMicrosecond);

} // namespace
