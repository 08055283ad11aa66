// What the slime and the pink slime share: the walk on the axes that bounces off captured ground
// and blocks (the axis bounce), a trail of slowing sludges dropped every few seconds, and the
// throw across the field, in which the slime swells and flies over everything.
#pragma once

#include <string>
#include <vector>

#include "enemies/AxisWalkerController.h"

namespace plonk {

class SlimeControllerBase : public AxisWalkerController {
public:
    /// Trail templates, one drawn at random per drop.
    std::vector<std::string> sludgePrefabs;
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
    bool isJumping = false;
    engine::Vec2 jumpPosition;
    engine::Vec2 initialJumpPosition;
    /// Units per second while thrown.
    float jumpSpeed = 0.0f;
    float initialScaleBeforeJump = 1.0f;

    void init() override;
    /// One frame of a throw in flight, else one frame of the walk and the trail.
    void move() override;
    void populateFromJSON(const nlohmann::json& json) override;

    /// Starts a throw to `pos` at `js` units per second.
    void setInitialJumpPosition(engine::Vec2 pos, float js);
    void spawnSludge();

protected:
    /// 150 units per second and a turn every 2 seconds, until the record says otherwise.
    SlimeControllerBase() : AxisWalkerController(150.0f, 2.0f) {}

    /// Seconds until the next drop: the interval plus or minus the variation.
    virtual float nextSpawnTime() const;
    /// The scale a thrown slime swells from and lands with.
    virtual float landingScale() const { return initialScaleBeforeJump; }
    /// One frame of a throw: toward the target, swelling to the middle of the arc.
    void stepThrow(float dt);
    /// One frame on the ground: the turn timer, the axis bounce, the trail and the depth.
    void walkAndTrail(float dt);
};

} // namespace plonk
