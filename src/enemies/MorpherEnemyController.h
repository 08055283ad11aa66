// The morpher: stands still, then teleports by sliding to a random free point, dropping shadow
// copies of itself on the way. Standing -> preparing ("PreMorph") -> warping ("Morph") ->
// standing ("Idle") on arrival, or at once when a capture swallows the destination.
#pragma once

#include <string>

#include "engine/Event.h"
#include "playfield/EnemyControllerBase.h"

namespace plonk {

class MorpherEnemyController : public EnemyControllerBase {
public:
    static constexpr const char* TELEPORT_SFX_ID = "NinjaTeleport";

    /// Slide speed, game-area units per second.
    float speed = 10.0f;
    /// Seconds standing between warps.
    float warpInterval = 3.0f;
    /// Distance slid between two shadows, game-area units.
    float gapBetweenShadows = 120.0f;
    /// Nearest a destination may be, game-area units.
    float minimumTravelDistance = 0.0f;
    /// Shadow template dropped on the way (per template; empty: none).
    std::string clonePrefab;
    bool isWarping = false;
    bool preparingToWarp = false;
    float movementAmountCounter = 0.0f;
    /// The destination of the current warp.
    engine::Vec2 warpingPosition;
    float warpInternalTimer = 0.0f;
    /// Seconds the current slide lasts.
    float warpDuration = 3.0f;
    bool hasInitialWarpPosition = false;
    engine::Vec2 initialWarpPosition;

    void populateFromJSON(const nlohmann::json& json) override;
    void init() override;
    void move() override;
    void handleGridChange() override;
    void handleDeath() override;

    void startWarping();
    void onPreMorphComplete();
    void updatePositionWhileWarping(float dt);
    void finishWarping();
    void abortWarping();
    void spawnClone();

private:
    void stopListening();
    engine::EventHandle preMorphCompletion_ = 0;
};

} // namespace plonk
