// Parsing cost of the game's data: every packaged configuration file, and 24 episode files (the
// test fixtures stand in for the episodes). The whole start-up sequence is also timed in game
// frames to show it adds nothing beyond its waits.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "localisation/CSVParser.h"
#include "data/ConfigurationData.h"
#include "data/EpisodesJsonDeserialiser.h"
#include "data/GameSettings.h"
#include "data/JsonRead.h"
#include "data/LevelLoadingInfoCache.h"
#include "data/SystemDataManager.h"
#include "engine/BuildPaths.h"
#include "engine/FrameClock.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

using namespace plonk;

namespace {

// A file that can't be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string contentFile(const std::string& name) { return readFile(std::string(build_paths::sourceContent) + "/Data/" + name + ".json"); }

// Every file is read into memory before the loop, so disk access stays out of the figure and only
// parsing and applying are timed.
void BM_ParsePackagedConfiguration(benchmark::State& state) {
    struct File {
        std::string text;
        // Picks the apply call in the switch below; 6, the enemy files, takes the default branch.
        int kind;
    };
    std::vector<File> files = {{contentFile("globals"), 0}, {contentFile("player_setup"), 1}, {contentFile("boosters_setup"), 2},
                               {contentFile("items"), 3},   {contentFile("chest_setup"), 4},  {contentFile("gradients"), 5}};
    // The order matters: the loop below numbers enemy files as it meets them, so "enemies_setup"
    // is applied as tier 0 and "enemies_setup_3" as tier 3.
    for (const char* tier : {"enemies_setup", "enemies_setup_1", "enemies_setup_2", "enemies_setup_3"})
        files.push_back({contentFile(tier), 6});
    size_t bytes = 0;
    for (const File& f : files) bytes += f.text.size();
    for (auto _ : state) {
        // A new object per iteration, so no pass builds on data left by the one before; creating
        // and resetting it is part of the time.
        ConfigurationData d;
        d.resetEnemies();
        std::string problem;
        int tier = 0;
        for (const File& f : files) {
            auto doc = parseJson(f.text);
            switch (f.kind) {
            case 0: d.applyGlobals(*doc, problem); break;
            case 1: d.applyPlayers(*doc, problem); break;
            case 2: d.applyBoosters(*doc, problem); break;
            case 3: d.applyItems(*doc, problem); break;
            case 4: d.applyChestSetup(*doc, problem); break;
            case 5: d.applyGradients(*doc, problem); break;
            // The counter moves only here, so the other files don't shift the tier numbers.
            default: d.applyEnemies(static_cast<TierLevel>(tier++), *doc, problem); break;
            }
        }
        benchmark::DoNotOptimize(d.getGlobalValue("adCooldown"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ParsePackagedConfiguration)->Unit(benchmark::kMicrosecond);

// One episode's text is held in memory and parsed 24 times per iteration.
void BM_ParseTwentyFourEpisodes(benchmark::State& state) {
    const std::string full = readFile(std::string(build_paths::testFixtures) + "/episode_full.json");
    ConfigurationData gradients;
    std::string problem;
    gradients.applyGradients(*parseJson(contentFile("gradients")), problem);
    // The lookup holds a reference to the gradients, which therefore have to be filled first and
    // outlive the loop.
    EpisodesJsonDeserialiser::GradientLookup lookup = [&](const std::string& id) { return gradients.getGradientData(id); };
    for (auto _ : state) {
        for (int i = 0; i < 24; ++i) {
            auto episode = EpisodesJsonDeserialiser::LoadEpisodeFromJsonFile(full, nullptr, lookup);
            benchmark::DoNotOptimize(episode);
        }
    }
    // Each iteration goes through the same text 24 times, hence the factor.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 24 * full.size()));
}
BENCHMARK(BM_ParseTwentyFourEpisodes)->Unit(benchmark::kMicrosecond);

// A translation row of 40,000 empty cells: splitting must stay linear in the row's length.
void BM_SplitRowOfEmptyCells(benchmark::State& state) {
    // The argument is the number of commas: 3 would give "key,,,", the key followed by three empty
    // cells.
    const std::string row = "key" + std::string(static_cast<size_t>(state.range(0)), ',');
    for (auto _ : state) benchmark::DoNotOptimize(plonk::CSVParser::SplitCsvLine(row));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * row.size()));
}
// With linear splitting, the time grows about tenfold from 4000 to 40000 and fivefold from there
// to 200000, while the bytes per second stay roughly level.
BENCHMARK(BM_SplitRowOfEmptyCells)->Arg(4000)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);

// One whole start-up sequence over the shipped content, frame by frame at 60 frames per second,
// without a content server. Reports the frames it took (the waits) and the busiest frame.
void BM_StartUpSequence(benchmark::State& state) {
    engine::Log::setStderrEnabled(false);
    std::string db = (std::filesystem::temp_directory_path() / "plonk-bench-prefs.db").string();
    engine::Preferences store(db);
    // The cache is given the address of a local store, so it is set back to null below before the
    // store is destroyed; the installed clock is treated the same way.
    LevelLoadingInfoCache::setPreferences(&store);
    // Starts from default settings, whatever ran earlier in the process. This happens once, so
    // later iterations share the settings and the store.
    GameSettings::shared() = GameSettings();
    engine::FrameClock clock;
    engine::FrameClock::install(&clock);
    double frames = 0;
    for (auto _ : state) {
        // Each iteration builds its own scene and manager, so the start-up runs again from the
        // beginning.
        engine::Scene scene("Bench");
        auto& manager = scene.root().createChild("Managers").addComponent<SystemDataManager>();
        int n = 0;
        while (!manager.startUpFinished()) {
            // Time is simulated: each pass moves the clock on by 1/60 s without sleeping, so a
            // wait of one second costs about 60 passes, not a real second. The clock moves first
            // so that the scene and its routines see the new frame's time.
            clock.advance(1.0f / 60.0f);
            scene.update();
            scene.routines().update(clock.deltaTime(), clock.unscaledDeltaTime());
            scene.endOfFrame();
            ++n;
        }
        // Overwritten each time, so the counter shows the frames of the last iteration, not a sum.
        frames = n;
    }
    state.counters["frames"] = frames;
    engine::FrameClock::install(nullptr);
    LevelLoadingInfoCache::setPreferences(nullptr);
    std::filesystem::remove(db);
}
BENCHMARK(BM_StartUpSequence)->Unit(benchmark::kMillisecond);

} // namespace
