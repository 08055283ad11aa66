// The ninja bear: it stands, throws two shurikens, vanishes in a cloud and reappears at a random
// free spot; the more hit points it has lost, the shorter it stands and stays away. A vanished
// bear cannot be hit.
#pragma once

#include <string>

#include "playfield/EnemyControllerBase.h"

namespace plonk {

class NinjaBearEnemyController : public BossEnemyController {
public:
    static constexpr const char* DISAPPEAR_SFX_ID = "BearDisappear";

    std::string shurikenPrefab;
    std::string warpCloudPrefab;
    engine::Node* warpCloud = nullptr;
    /// Name of the template's ground-shadow child.
    std::string shadow = "shadow";
    /// Seconds standing between warps, and how much of it a full loss of hit points takes away.
    float warpIntervalBase = 3.0f;
    float warpIntervalDiff = 2.0f;
    float currentWarpInterval = 3.0f;
    /// Seconds away, and how much of it a full loss of hit points takes away.
    float warpDurationBase = 2.0f;
    float warpDurationDiff = 1.0f;
    float currentWarpDuration = 2.0f;
    /// Shortest warp, game-area units.
    int minimumTravelDistance = 0;
    int shurikenScale = 1;
    /// Units per second, and the full width of its random spread.
    float shurikenBaseSpeed = 300.0f;
    float shurikenSpeedVariationRange = 200.0f;
    /// Seconds, and the full width of its random spread.
    float shurikenLifetimeBase = 4.0f;
    float shurikenLifetimeVariationRange = 1.0f;
    bool shouldCount = false;
    float internalTimer = 0.0f;
    bool isAttacking = false;
    bool isWarping = false;
    bool preparingToWarp = false;
    engine::Vec2 warpTargetPosition;

    void init() override;
    void move() override;
    void populateFromJSON(const nlohmann::json& json) override;
    void handleDeath() override;
    bool isAvailableToBeHit() const override { return !isWarping; }
    void onHit(float damage, float hpLeft) override;
    void onDefeated() override;
    void HandleAnimationEvent(const std::string& name, const std::string& text) override;

    void startAttacking();
    void spawnShurikens();
    void startWarping();
    void onWarpCompleted();
    void abortWarping();
    void abortAttacking();

private:
    void onDisappear();
    void showShadow(bool shown);
    void stopCloud();
    bool listeningForThrow_ = false;
    bool listeningForDisappear_ = false;
};

} // namespace plonk
