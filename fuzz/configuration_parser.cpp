// libFuzzer target: any bytes as each kind of configuration file, applied to tables that already
// hold the built-in defaults, then read back through every getter.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "data/ConfigurationData.h"
#include "data/GameSettings.h"
#include "data/JsonRead.h"
#include "engine/Log.h"

// Feeds one input to the settings loader and, if it parses as JSON, to every configuration table
// in turn. The tables are first filled with the built-in values, so the input is applied over
// populated data. Reading back through the getters afterwards exposes entries that were accepted
// but cannot be used. Apart from the log switch, everything is local, so one input does not affect
// the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static initialiser runs once per process; the comma expression turns logging off and
    // yields true.
    static bool quiet = (engine::Log::setStderrEnabled(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    plonk::GameSettings settings;
    // Runs ahead of the JSON check below, so the loader also gets malformed text.
    settings.loadText(text, "fuzz");
    auto doc = plonk::parseJson(text);
    if (!doc) return 0;
    // A JSON text never holds a NUL byte (not even inside a string).
    FUZZ_CHECK(text.find('\0') == std::string_view::npos, "a text with a NUL byte is refused");

    using plonk::ConfigurationData;
    ConfigurationData d;
    d.resetEnemies();
    std::string problem;
    d.applyGlobals(ConfigurationData::builtInGlobals(), problem);
    d.applyPlayers(ConfigurationData::builtInPlayers(), problem);
    d.applyBoosters(ConfigurationData::builtInBoosters(), problem);
    d.applyItems(ConfigurationData::builtInItems(), problem);
    d.applyGradients(ConfigurationData::builtInGradients(), problem);

    // A refusal must not change the number of entries. The check below applies the input first and
    // compares the counts only when that returns false.
    const int globalsBefore = d.getGlobalValuesAmount();
    FUZZ_CHECK(d.applyGlobals(*doc, problem) || d.getGlobalValuesAmount() == globalsBefore,
               "refused globals leave the table as it was");
    // The same document goes to tables of different shapes, so most of these calls see a layout
    // they do not expect. Refusal is a normal result here and the return values are ignored.
    d.applyEnemies(plonk::TierLevel::Tier2, *doc, problem);
    d.applyPlayers(*doc, problem);
    d.applyBoosters(*doc, problem);
    d.applyItems(*doc, problem);
    d.applyChestSetup(*doc, problem);
    d.applyGradients(*doc, problem);

    for (int i = 0; i < d.getGlobalValuesAmount(); ++i) (void)plonk::truncateToInt(d.getGlobalValueAt(i)->second);
    FUZZ_CHECK(d.getPlayerData(12345) && d.getGradientData("?"), "unknown players and gradients fall back");
    // Levels run from -1 to 7 to cover a negative index as well as high ones.
    for (plonk::BoosterType t : plonk::ALL_BOOSTER_TYPES)
        for (int level = -1; level < 8; ++level) (void)d.getBoosterDataPerLevel(t, level);
    (void)d.getItemData("continue");
    (void)d.getEnemyData("SlimeEnemy", plonk::TierLevel::Tier2);
    return 0;
}
