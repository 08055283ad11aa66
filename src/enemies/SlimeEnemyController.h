// The slime: walks on the four axes, turns at random every few seconds, bounces off captured
// ground, and drops slowing trails (sludges) behind it. A royal slime can throw it across the
// field, during which it swells and flies over everything.
#pragma once

#include <string>
#include <vector>

#include "enemies/EnemyControllerBase.h"

namespace plonk {

class SlimeEnemyController : public EnemyControllerBase {
public:
    /// Trail templates, one drawn at random per drop.
    std::vector<std::string> sludgePrefabs;
    /// Units per second.
    float speed = 150.0f;
    /// Seconds between random turns.
    float changeDirectionInterval = 2.0f;
    /// Seconds between trail drops, before variation.
    float sludgesSpawnInterval = 1.0f;
    /// Each drop interval is the interval plus or minus up to this many seconds.
    float sludgesSpawnTimeVariation = 0.5f;
    /// Seconds a trail lies, before variation.
    float sludgesStayDuration = 2.0f;
    /// Width of the band of trail durations, seconds (centred on sludgesStayDuration).
    float sludgesStayDurationVariationRange = 1.0f;
    float currentSludgesSpawnTime = 0.0f;
    float sludgesSpawnInternalCounter = 0.0f;
    float speedX = 0.0f;
    float speedY = 0.0f;
    float moveTimeCounter = 0.0f;
    bool hadInitialDirection = false;
    bool isJumping = false;
    engine::Vec2 jumpPosition;
    engine::Vec2 initialJumpPosition;
    /// Units per second while thrown.
    float jumpSpeed = 0.0f;
    float initialScaleBeforeJump = 1.0f;

    void init() override;
    void move() override;
    void populateFromJSON(const nlohmann::json& json) override;

    /// Velocity from a four-way direction code at the current speed.
    void setDirection(int direction);
    /// Starts a throw to `pos` at `js` units per second.
    void setInitialJumpPosition(engine::Vec2 pos, float js);
    void spawnSludge();

private:
    float nextSpawnTime() const;
};

} // namespace plonk
