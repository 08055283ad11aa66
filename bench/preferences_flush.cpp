// Cost of a durable preferences save: 50 keys changed, then one flush (a full-sync commit).
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

static void setFiftyKeysAndFlush(benchmark::State& state) {
    testing_support::TempDir dir;
    engine::Preferences prefs(dir.file("preferences.sqlite3"));
    std::vector<std::string> keys;
    for (int k = 0; k < 50; ++k) keys.push_back("key" + std::to_string(k));
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int k = 0; k < 50; ++k) {
            // A mix like the game's: integers, volumes and one long save text.
            if (k == 0) prefs.setString(keys[k], std::string(2000, static_cast<char>('a' + round % 26)));
            else if (k % 5 == 0) prefs.setFloat(keys[k], static_cast<float>(round) * 0.01f);
            else prefs.setInt(keys[k], round + k);
        }
        if (!prefs.flush()) state.SkipWithError("flush failed");
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(setFiftyKeysAndFlush)->Unit(benchmark::kMicrosecond);
