// Small helpers shared by the source files of the play-field controller.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "data/SystemDataManager.h"
#include "engine/FrameClock.h"
#include "engine/Math.h"

namespace plonk::field_support {


// Uses the manager's global time where there is a manager, and the plain frame time otherwise.
inline float globalDeltaTime() {
    if (SystemDataManager::instance) return SystemDataManager::instance->getDeltaTime(DeltaTimeContext::Global);
    return engine::FrameClock::current().deltaTime();
}

// The fallback covers a missing manager, not a missing key: with a manager its answer is returned
// as it is.
inline float globalValue(const char* key, float fallback) {
    if (!SystemDataManager::instance) return fallback;
    return SystemDataManager::instance->getGlobalValue(key);
}

// Writes each point as a pair, so (1, 2) and (3, 4) become [[1,2],[3,4]]; no points give an empty
// array, not null.
inline nlohmann::json pointsJson(const std::vector<engine::Vec2>& points) {
    nlohmann::json a = nlohmann::json::array();
    for (engine::Vec2 p : points) a.push_back({p.x, p.y});
    return a;
}


} // namespace plonk::field_support
