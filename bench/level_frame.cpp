// One play-field frame while a long line is being drawn: 50 walking enemies test the 1,000-point
// line for contact and then move, on a 900 x 1350 field of cell size 10. The enemies walk up and
// down away from the line, so every contact test runs the whole line (the worst case).
#include <benchmark/benchmark.h>

#include "playfield/EnemyControllerBase.h"
#include "engine/FrameClock.h"
#include "engine/Scene.h"
#include "playfield/EdgeController.h"
#include "playfield/GameAreaManager.h"
#include "playfield/MaskImage.h"

namespace {

class Walker : public plonk::EnemyControllerBase {
public:
    engine::Vec2 velocity{0.0f, 120.0f};
    void move() override { axisBounce(enemyDeltaTime(), velocity); }
};

void BM_FieldFrameWithLongLine(benchmark::State& state) {
    engine::FrameClock clock;
    clock.setFixedDeltaTime(1.0f / 60.0f);
    engine::FrameClock::install(&clock);
    plonk::EdgeController edge;
    plonk::MaskImage mask;
    mask.edge = &edge;
    {
        engine::Scene scene{"bench"};
        engine::Node& enemies = scene.root().createChild("enemies");
        auto& area = scene.root().createChild("game").addComponent<plonk::GameAreaManager>();
        area.world.mask = &mask;
        area.enemiesContainer = &enemies;
        area.init(6);

        // Ten columns of 100 points, up and down, in the field's lower-left corner.
        for (int col = 0; col < 10; ++col)
            for (int k = 0; k < 100; ++k)
                area.linePoints.push_back({10.0f + 10.0f * static_cast<float>(col),
                                           col % 2 == 0 ? 10.0f + 10.0f * static_cast<float>(k) : 1000.0f - 10.0f * static_cast<float>(k)});
        area.lineTip = area.linePoints.back();
        area.hasStartedDrawing = area.isMoving = true;
        area.currentSwipeDir = plonk::SwipeControl::SD_TOUCH;

        for (int i = 0; i < 50; ++i) {
            auto& e = enemies.createChild("walker").addComponent<Walker>();
            e.colliderRadius = 20.0f;
            e.shouldDamagePlayerWhenHit = false;
            e.setRectPosition({300.0f + 50.0f * static_cast<float>(i % 10), 100.0f + 200.0f * static_cast<float>(i / 10)});
            area.enemies.push_back(&e);
        }

        for (auto _ : state) {
            clock.advance(0.0f);
            area.update();
            benchmark::DoNotOptimize(area.linePoints.data());
        }
        state.counters["line points"] = static_cast<double>(area.linePoints.size());
        state.counters["enemies"] = static_cast<double>(area.enemies.size());
        scene.destroyAll();
    }
    engine::FrameClock::install(nullptr);
}
BENCHMARK(BM_FieldFrameWithLongLine);

} // namespace
