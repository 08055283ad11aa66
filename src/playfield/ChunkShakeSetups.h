// How hard a completed move shakes the screen, by the percentage of the field it captured.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace plonk {

struct ChunkShakeSetupEntry {
    /// Captured percentage range, both ends included.
    int lowerRange = 0;
    int upperRange = 100;
    /// Jitter at the start and at the end of the shake, canvas units.
    int initialPower = 0;
    int finalPower = 0;
    /// Seconds of game time.
    float duration = 0.0f;
};

class ChunkShakeSetups {
public:
    std::vector<ChunkShakeSetupEntry> setups;

    /// The first row covering the percentage; the first row when none does (boss moves report 0),
    /// and a still row when the table is empty.
    ChunkShakeSetupEntry getSetupForFillRate(int chunkFillRate) const;

    /// Rows from {"setups": [{"lowerRange": 0, "upperRange": 5, "initialPower": 8, ...}, ...]};
    /// missing members keep their defaults, numbers are truncated where whole numbers are wanted.
    static ChunkShakeSetups fromJson(const nlohmann::json& data);
    /// The shipped table, content/Data/shake_setups.json.
    static ChunkShakeSetups loadDefault();
};

} // namespace plonk
