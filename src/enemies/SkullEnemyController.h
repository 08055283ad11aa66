// The skull boss: it drifts on a wandering heading, turning back at the padded border, and fires
// its two eyes as bouncing eyeballs whenever both are at home. Each eye comes back when the
// player catches it; its animations always show how many eyes it has ("...BothEyes" with both
// at home, "...LeftEye" with one out, "...NoEyes" with both out).
#pragma once

#include "enemies/BossCues.h"

namespace plonk {

class SkullEnemyController : public CuedBossController {
public:
    static constexpr const char* RELEASE_EYES_SFX_ID = "SkullReleaseEye";

    /// Template of the fired eyes.
    std::string eyeBallEnemyPrefab = "SkullEye";
    /// Enemy id of a caught eye.
    std::string eyeBallEnemyId = "EyeballEnemy";
    /// Seconds between attempts to fire (only with both eyes at home).
    float eyesShootingInterval = 2.0f;
    float eyesScale = 1.0f;
    /// Units per second of a fired eye, varied by up to half the range either way.
    float eyesBaseSpeed = 300.0f;
    float eyesSpeedVariationRange = 50.0f;
    float internalTimer = 0.0f;
    /// Eyes out in the field.
    int eyesFloatingAroundCounter = 0;
    bool shouldCount = false;
    /// Drift speed, units per second.
    float speed = 10.0f;
    float speedX = 0.0f;
    float speedY = 0.0f;
    /// Heading, radians.
    float angle = 0.0f;
    /// Largest change of heading per frame, degrees.
    float tickAngleRange = 10.0f;

    void init() override;
    void move() override;
    void populateFromJSON(const nlohmann::json& json) override;
    void handleDeath() override;

    void onHit(float damage, float hpLeft) override;
    void onEyeKilled(const std::string& killedEnemyId);
    void fireEyes();

    /// "BothEyes", "LeftEye" or "NoEyes" for the eyes out now.
    std::string eyesSuffix() const;

private:
    void tracePhase(const char* phase) const;
};

} // namespace plonk
