// The spider: a four-axis walker that covers twice the ground vertically (its `speed` is the
// horizontal one) and shoots webs in random directions. It runs on the unscaled frame time, so the
// slow-enemies booster does not slow it.
#pragma once

#include <string>
#include <vector>

#include "enemies/AxisWalkerController.h"

namespace plonk {

class SpiderEnemyController : public AxisWalkerController {
public:
    static constexpr const char* SHOOT_WEB_SFX_ID = "SpiderShootWeb";

    SpiderEnemyController() : AxisWalkerController(10.0f, 2.0f) {}

    /// Web templates, one drawn at random per shot; each carries a Launchable (per template).
    std::vector<std::string> webPrefabs;
    /// Mean seconds between shots after the first.
    float shootInterval = 2.0f;
    /// Seconds until the next shot, drawn at every shot.
    float shootInt = 2.0f;
    float shootTimeCounter = 0.0f;
    /// Width of the random spread around shootInterval, seconds.
    float shootIntervalVariationRange = 1.0f;
    /// Mean seconds a web lies, and the width of its spread.
    float webStayDuration = 4.0f;
    float webStayDurationVariationRange = 1.0f;
    /// Web flight speed, game-area units per second.
    float webSpeed = 800.0f;

    void populateFromJSON(const nlohmann::json& json) override;
    void init() override;
    void move() override;
    void shootWeb();

private:
    bool reportedMissingWeb_ = false;
};

} // namespace plonk
