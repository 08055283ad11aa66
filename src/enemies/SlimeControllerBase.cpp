/*
 * Drives a slime in one of two states, chosen each frame by isJumping: walking with a trail, or
 * flying toward jumpPosition. setInitialJumpPosition() starts a flight and stepThrow() ends it
 * near the target. The turn timer and the trail counter advance only on the ground, so a throw
 * suspends both and they resume where they stopped.
 */
#include "enemies/SlimeControllerBase.h"

#include "data/JsonRead.h"
#include "enemies/EnemyMotion.h"
#include "enemies/SludgeController.h"
#include "engine/Random.h"
#include "playfield/GameAreaManager.h"

namespace plonk {

void SlimeControllerBase::populateFromJSON(const nlohmann::json& json) {
    AxisWalkerController::populateFromJSON(json);
    if (!json.is_object()) return;
    if (auto v = jsonMemberFloat(json, "sludgesSpawnInterval")) sludgesSpawnInterval = *v;
    if (auto v = jsonMemberFloat(json, "sludgesStayDuration")) sludgesStayDuration = *v;
    if (auto v = jsonMemberFloat(json, "sludgesStayDurationVariationRange")) sludgesStayDurationVariationRange = *v;
}

float SlimeControllerBase::nextSpawnTime() const {
    // Drawn anew for each drop: an interval of 1 s with a variation of 0.5 s gives waits from 0.5
    // to 1.5 s.
    return sludgesSpawnInterval + random().range(-sludgesSpawnTimeVariation, sludgesSpawnTimeVariation);
}

void SlimeControllerBase::init() {
    AxisWalkerController::init();
    takeStartHeading();
    sludgesSpawnInternalCounter = 0.0f;
    currentSludgesSpawnTime = nextSpawnTime();
    isJumping = false;
}

void SlimeControllerBase::move() {
    float dt = enemyDeltaTime();
    if (isJumping) stepThrow(dt);
    else walkAndTrail(dt);
}

void SlimeControllerBase::stepThrow(float dt) {
    engine::Vec2 p = motion::moveTowards(rectPosition_, jumpPosition, jumpSpeed * dt);
    setRectPosition(p);
    float d = engine::Vec2::distance(p, jumpPosition);
    // Landing happens within 20 units of the target, and the slime walks on from where it is
    // rather than being placed on the target.
    if (d < 20.0f) {
        isJumping = false;
        setScale(landingScale());
        zSort(0.0f);
    } else {
        // Half the length of the throw, against which the remaining distance d is measured: a
        // throw of 400 units gives h = 200, and d = 200 at mid-flight.
        float h = engine::Vec2::distance(initialJumpPosition, jumpPosition) * 0.5f;
        setScale(motion::jumpArcScale(h, d) * landingScale());
        // In flight the slime passes in front of everything on the field.
        zSort(-400.0f);
    }
}

void SlimeControllerBase::walkAndTrail(float dt) {
    advanceTurnTimer(dt);
    engine::Vec2 v{speedX, speedY};
    axisBounce(dt, v);
    // axisBounce() may have changed v, so it is written back; otherwise the next frame would walk
    // into the same obstacle again.
    speedX = v.x;
    speedY = v.y;

    sludgesSpawnInternalCounter += dt;
    if (sludgesSpawnInternalCounter >= currentSludgesSpawnTime) {
        spawnSludge();
        // The excess carries over, so long frames do not thin the trail.
        sludgesSpawnInternalCounter -= currentSludgesSpawnTime;
        currentSludgesSpawnTime = nextSpawnTime();
    }
    zSort(0.0f);
}

void SlimeControllerBase::spawnSludge() {
    if (sludgePrefabs.empty()) return;
    GameAreaManager* field = playField;
    if (!field) return;
    const std::string& prefab = sludgePrefabs[static_cast<size_t>(random().range(0, static_cast<int>(sludgePrefabs.size())))];
    auto* sludge = dynamic_cast<SludgeController*>(field->spawnEnemy(prefab, rectPosition_));
    if (!sludge) return;
    // Takes the slime's current scale, so a bigger slime leaves a bigger puddle.
    sludge->setScale(node().transform().scale.x);
    float half = sludgesStayDurationVariationRange * 0.5f;
    sludge->setStayDuration(sludgesStayDuration + random().range(-half, half));
}

void SlimeControllerBase::setInitialJumpPosition(engine::Vec2 pos, float js) {
    jumpPosition = pos;
    isJumping = true;
    initialJumpPosition = rectPosition_;
    jumpSpeed = js;
    // Recorded before the flight alters the scale, because landingScale() returns this value by
    // default.
    initialScaleBeforeJump = getScale();
}

} // namespace plonk
