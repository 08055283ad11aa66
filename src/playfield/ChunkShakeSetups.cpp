/*
 * Chooses the screen shake for a capture from a table of percentage ranges read from JSON.
 * loadDefault fetches and parses the text and hands it to fromJson. A missing resource, a parse
 * error or a wrong top-level shape each end in an empty table, for which the lookup returns an
 * entry with zero power and zero duration.
 */
#include "playfield/ChunkShakeSetups.h"

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace plonk {

ChunkShakeSetupEntry ChunkShakeSetups::getSetupForFillRate(int chunkFillRate) const {
    // Table order settles overlaps: with rows 0 to 5 and 5 to 10, a capture of 5 takes the first.
    for (const ChunkShakeSetupEntry& e : setups)
        if (e.lowerRange <= chunkFillRate && chunkFillRate <= e.upperRange) return e;
    if (setups.empty()) return {};
    return setups.front();
}

ChunkShakeSetups ChunkShakeSetups::fromJson(const nlohmann::json& data) {
    ChunkShakeSetups out;
    if (!data.is_object() || !data.contains("setups") || !data["setups"].is_array()) return out;
    // A member of the wrong type counts as missing and yields the fallback.
    auto number = [](const nlohmann::json& row, const char* key, float fallback) {
        auto it = row.find(key);
        return it != row.end() && it->is_number() ? it->get<float>() : fallback;
    };
    for (const nlohmann::json& row : data["setups"]) {
        if (!row.is_object()) continue;
        ChunkShakeSetupEntry e;
        e.lowerRange = static_cast<int>(number(row, "lowerRange", static_cast<float>(e.lowerRange)));
        e.upperRange = static_cast<int>(number(row, "upperRange", static_cast<float>(e.upperRange)));
        e.initialPower = static_cast<int>(number(row, "initialPower", 0));
        e.finalPower = static_cast<int>(number(row, "finalPower", 0));
        e.duration = number(row, "duration", 0);
        out.setups.push_back(e);
    }
    return out;
}

ChunkShakeSetups ChunkShakeSetups::loadDefault() {
    auto text = engine::Resources::loadText("Data/shake_setups");
    if (!text) return {};
    std::string why;
    auto data = engine::parseJsonText(*text, &why);
    if (!data) {
        engine::Log::error("Data/shake_setups.json: " + why);
        return {};
    }
    return fromJson(*data);
}

} // namespace plonk
