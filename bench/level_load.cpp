// Loading a level as a player sees it: from the frame that changes the scene into the level until
// the get-ready wait is over and play begins, each frame timed by the wall clock; the longest
// frame is the hitch a player would see. The game runs in a 540 x 960 window of SDL's offscreen
// driver, so frames are drawn (or left undrawn) as in a real window.
//   from menu    the level-select screen's play button, into level 1 of episode 1
//   next level   the summary's Next, from level 2 into level 3
//   boss level   the summary's Next into the episode's boss level (another picture and track)
// The first round of each runs with whatever the earlier ones left prepared, as in one session.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "app/Application.h"
#include "data/GameTypes.h"
#include "data/LevelLoadingInfoCache.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "level/GameController.h"
#include "LevelBenchApp.h"

namespace {

using plonk::LevelLoadingInfoCache;

engine::App& gameApp() {
    static engine::App* instance = [] {
        engine::Log::setStderrEnabled(false);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::AppOptions o;
        o.fixedDeltaTime = 1.0f / 60.0f;
        o.prefsPath = "/tmp/plonk_bench_level_load.sqlite3";
        auto* a = bench::startApp(o);
        for (int i = 0; i < 2000 && a->scenes().current()->name() != "MainMenu"; ++i) a->frame();
        if (a->scenes().current()->name() != "MainMenu") std::abort();
        return a;
    }();
    return *instance;
}

bool playing() {
    const plonk::GameController* game = plonk::GameController::instance;
    return game && game->isLevelRunning() && !game->gamePaused;
}

/// Runs frames until play begins (at most 10 s of them); adds each frame's wall time to the figures.
void timeUntilPlay(engine::App& a, double& longest, double& total) {
    for (int i = 0; i < 600; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        a.frame();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        longest = std::max(longest, ms);
        total += ms;
        if (playing()) return;
    }
    std::abort();
}

void startLevel(engine::App& a, int level) {
    LevelLoadingInfoCache::currentTier = plonk::TierLevel::Regular;
    LevelLoadingInfoCache::episodeIndexToLoad = 1;
    LevelLoadingInfoCache::currentLevelIndex = level - 1;
    LevelLoadingInfoCache::cachedScore = 0;
    LevelLoadingInfoCache::cachedLivesAmount = 3;
    a.scenes().loadScene("GameScene");
}

enum Path { FROM_MENU, NEXT_LEVEL, BOSS_LEVEL };

void BM_LevelLoad(benchmark::State& state) {
    engine::App& a = gameApp();
    const auto path = static_cast<Path>(state.range(0));
    double longest = 0.0, total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (path == FROM_MENU) {
            a.scenes().loadScene("MainMenu");
            for (int i = 0; i < 3; ++i) a.frame();
            startLevel(a, 1);
        } else {
            // In play on the level before, then the summary's Next.
            double ignored = 0.0, ignoredTotal = 0.0;
            const int target = path == NEXT_LEVEL ? 3 : 10;
            startLevel(a, target - 1);
            timeUntilPlay(a, ignored, ignoredTotal);
            LevelLoadingInfoCache::currentLevelIndex = target - 1;
            plonk::GameController::instance->moveToNextLevel();
        }
        state.ResumeTiming();
        // The frame whose end applies the scene change is the first one timed.
        timeUntilPlay(a, longest, total);
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["sum_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelLoad)->ArgName("path")->Arg(FROM_MENU)->Arg(NEXT_LEVEL)->Arg(BOSS_LEVEL)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace
