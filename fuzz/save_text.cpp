// libFuzzer target: any bytes as a stored save text (or a cloud copy's bytes), merged over a table
// that holds a game in progress, then written out and read back. Must never crash or throw; a text
// it calls clean must be a JSON object; and what the table then writes must read back to the same
// values.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "FuzzCheck.h"
#include "data/AchievementGroups.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "progress/UserSaveData.h"

using plonk::UserSaveData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (engine::Log::setStderrEnabled(false), plonk::AchievementGroups::setNames(plonk::AchievementGroups::builtIn()), true);
    (void)ready;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    UserSaveData::resetToInitialValues();
    UserSaveData::androidData = {{"CoinsAmount", 340}, {"PlayerLevel", 2}, {"seenTutorial", 1}, {"Episode_complete_1", 1}};
    const std::map<std::string, int> before = UserSaveData::androidData;
    bool clean = UserSaveData::populateFromString(text);

    std::optional<nlohmann::json> doc = engine::parseJsonText(text);
    FUZZ_CHECK(!clean || (doc && doc->is_object()), "a clean text is a JSON object");
    FUZZ_CHECK(!clean || text.find('\0') == std::string_view::npos, "a text with a NUL byte is not clean");
    if (clean) {
        // Every member is applied with its value; the keys it does not name keep theirs.
        for (auto it = doc->begin(); it != doc->end(); ++it)
            FUZZ_CHECK(UserSaveData::androidData.at(it.key()) == it.value().get<int64_t>(), "a clean member is applied as it is");
        for (const auto& [key, value] : before)
            FUZZ_CHECK(doc->contains(key) || UserSaveData::androidData.at(key) == value, "members not named are left as they were");
    }
    if (doc && !doc->is_object()) FUZZ_CHECK(UserSaveData::androidData == before, "a JSON text that is not an object changes nothing");

    // Whatever the table holds now is written as a clean text that reads back to the same values
    // (an episode flag other than 1 is written as 0, and a level or flag the table lacks as 0).
    std::string saved = UserSaveData::saveDataToString();
    const std::map<std::string, int> written = UserSaveData::androidData; // with the defaults the writer inserted
    UserSaveData::androidData.clear();
    FUZZ_CHECK(UserSaveData::populateFromString(saved), "the save text is a JSON object of integers");
    for (const auto& [key, value] : UserSaveData::androidData) {
        int expected = written.count(key) ? written.at(key) : 0;
        if (key.rfind("Episode_complete_", 0) == 0) expected = expected == 1 ? 1 : 0;
        FUZZ_CHECK(value == expected, "the save text reads back as the table held it");
    }
    FUZZ_CHECK(UserSaveData::androidData.at("CoinsAmount") == written.at("CoinsAmount"), "the coins survive a save and a load");

    // The same bytes as a cloud copy (without a store nothing is kept aside, and nothing throws).
    UserSaveData::loadData(UserSaveData::ToBytes(text));
    FUZZ_CHECK(UserSaveData::FromBytes(UserSaveData::ToBytes(text)) == text, "bytes and text round-trip");
    return 0;
}
