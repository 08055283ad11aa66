// Per-frame cost of the animation layer: many enemy visuals, a shower of coin tweens, and one
// buffer of resampled music.
#include "engine/AnimationPlayer.h"
#include "engine/BuildPaths.h"
#include "engine/SoundManager.h"
#include "engine/Tween.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

// Loading and player creation happen before the timed loop, so an iteration costs only one 1/60 s
// update of every player, 50 or 200 of them.
static void BM_AnimationPlayersUpdate(benchmark::State& state) {
    // The file is read once and every player is built from the same loaded set; if it can't be
    // loaded, the benchmark reports the error and returns before its loop.
    auto load = loadAnimationSetFile(std::string(build_paths::sourceContent) + "/Animations/SlimeEnemy.json");
    if (!load.set) {
        state.SkipWithError(load.error.c_str());
        return;
    }
    std::vector<AnimationPlayer> players;
    players.reserve(state.range(0));
    for (int i = 0; i < state.range(0); ++i) {
        players.emplace_back(load.set);
        players.back().setAnimation(0, "Move", true);
    }
    for (auto _ : state) {
        for (auto& p : players) p.update(1.0f / 60.0f);
        benchmark::DoNotOptimize(players.front().rig().pose(0).scale);
    }
}
BENCHMARK(BM_AnimationPlayersUpdate)->Arg(50)->Arg(200);

static void BM_CoinTweens(benchmark::State& state) {
    std::vector<Vec2> positions(state.range(0));
    for (auto _ : state) {
        // Building the sequences is kept off the clock; only running them is measured.
        state.PauseTiming();
        TweenRunner runner;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            Tween seq = Tween::sequence();
            seq.insert(0.0f, Tween::moveY(positions[i], 500.0f, 0.3f));
            seq.insert(0.0f, Tween::moveX(positions[i], 60.0f, 0.1f));
            seq.insert(0.1f, Tween::moveX(positions[i], 30.0f, 0.1f));
            seq.insert(0.15f, Tween::moveX(positions[i], 0.0f, 0.15f));
            // The delay staggers the coins: coin 0 waits 0 s, coin 20 waits 0.15 s and coin 39
            // waits 0.2925 s.
            seq.setEase(Ease::InOutQuad).setDelay(0.3f * static_cast<float>(i) / 40.0f);
            runner.start(seq);
        }
        // Timed until the runner is empty, so one iteration is the whole shower, not a single
        // frame.
        state.ResumeTiming();
        while (runner.size() > 0) runner.update(1.0f / 60.0f);
    }
}
BENCHMARK(BM_CoinTweens)->Arg(40);

static void BM_ResampleMusicBuffer(benchmark::State& state) {
    std::vector<int16_t> source(44100 * 2);
    // A peak of 8000 fits easily in int16_t, so the cast can't overflow.
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<int16_t>(8000.0 * std::sin(i * 0.03));
    std::vector<int16_t> out(1024 * 2);
    double position = 0.0;
    for (auto _ : state) {
        // Clearing the output is inside the timed loop, so its cost counts too.
        std::fill(out.begin(), out.end(), 0);
        resampleMix(source.data(), source.size() / 2, 2, position, 0.8, true, 0.5f, out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ResampleMusicBuffer);
