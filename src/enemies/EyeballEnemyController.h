// The eyeball: bounces around the free area on a diagonal at a constant speed. The skull boss
// fires timed ones (they die after their lifetime and stay in the roster, dead).
#pragma once

#include <string>

#include "playfield/EnemyControllerBase.h"

namespace plonk {

class EyeballEnemyController : public EnemyControllerBase {
public:
    /// Effect template copied where it hits a wall (per template; empty: none).
    std::string wallHitEffectPrefab;
    /// Plays the "Roll_<compass>" state of its heading (per template).
    bool shouldLookAtMovementDirection = false;
    /// Dies after `lifetime` seconds (per template).
    bool shouldDieAfterTime = false;
    /// Seconds.
    float lifetime = 0.0f;
    float internalTimer = 0.0f;
    // Speeds, game-area units per second. Only currentSpeed moves the eyeball; the rest are kept
    // for the kinds that read them.
    float initialSpeed = 10.0f;
    float acceleration = 0.0f;
    float maxSpeed = 10.0f;
    float minSpeed = 10.0f;
    float speedLossPerCollision = 0.0f;
    float currentSpeed = 10.0f;
    /// Heading, degrees counter-clockwise from +x.
    float angle = 45.0f;
    float speedX = 0.0f;
    float speedY = 0.0f;

    static constexpr const char* BOUNCE_SFX_ID = "EnemyBounce";
    /// Seconds a wall-hit effect stays.
    static constexpr float WALL_HIT_EFFECT_SECONDS = 1.5f;

    void populateFromJSON(const nlohmann::json& json) override;
    void init() override;
    void move() override;
    void setSpeed(float eyeSpeed, float eyeAngle);
    void setLifetime(float interval) { lifetime = interval; }
    /// The roll state for the heading's signs; empty when standing still.
    static std::string rollStateFor(float vx, float vy);
    void updateAnimation();

private:
    void applyHeading();
    void playWallHit();
};

} // namespace plonk
