/*
 * Moves a slime that walks along four directions, leaves puddles and can be thrown.
 * populateFromJSON() and init() settle the first heading, and move() then either advances a throw
 * or runs the walk, with its own timers for turning and dropping. speedX and speedY carry the
 * heading between frames; setDirection() replaces them and axisBounce() may change them. Random
 * draws come from the shared generator.
 */
#include "enemies/SlimeEnemyController.h"

#include "data/JsonRead.h"
#include "enemies/EnemyMotion.h"
#include "enemies/SludgeController.h"
#include "engine/Random.h"
#include "level/GameController.h"
#include "playfield/GameAreaManager.h"

namespace plonk {

void SlimeEnemyController::populateFromJSON(const nlohmann::json& json) {
    EnemyControllerBase::populateFromJSON(json);
    if (!json.is_object()) return;
    // Must be read before initialDirection, since setDirection() multiplies the heading out with
    // this speed.
    if (auto v = jsonMemberFloat(json, "speed")) speed = *v;
    if (auto v = jsonMemberFloat(json, "sludgesSpawnInterval")) sludgesSpawnInterval = *v;
    if (auto v = jsonMemberFloat(json, "sludgesStayDuration")) sludgesStayDuration = *v;
    if (auto v = jsonMemberFloat(json, "sludgesStayDurationVariationRange")) sludgesStayDurationVariationRange = *v;
    if (auto v = jsonMemberFloat(json, "changeDirectionInterval")) changeDirectionInterval = *v;
    // The velocity is fixed now, from the speed known so far: a placement that only changes the
    // speed of a record with a start direction takes effect at the first turn.
    if (auto v = jsonMemberFloat(json, "initialDirection")) {
        setDirection(truncateToInt(*v));
        hadInitialDirection = true;
    }
}

void SlimeEnemyController::setDirection(int direction) {
    engine::Vec2 v = motion::fourWayVelocity(direction, speed);
    speedX = v.x;
    speedY = v.y;
}

float SlimeEnemyController::nextSpawnTime() const {
    return sludgesSpawnInterval + engine::Random::shared().range(-sludgesSpawnTimeVariation, sludgesSpawnTimeVariation);
}

void SlimeEnemyController::init() {
    EnemyControllerBase::init();
    // A random heading is drawn only if the record named none; the draw gives 0 to 3, as the upper
    // bound is excluded.
    if (!hadInitialDirection) setDirection(engine::Random::shared().range(0, 4));
    sludgesSpawnInternalCounter = 0.0f;
    currentSludgesSpawnTime = nextSpawnTime();
    isJumping = false;
}

void SlimeEnemyController::move() {
    float dt = enemyDeltaTime();
    if (isJumping) {
        engine::Vec2 p = motion::moveTowards(rectPosition_, jumpPosition, jumpSpeed * dt);
        setRectPosition(p);
        float d = engine::Vec2::distance(p, jumpPosition);
        // Close enough counts as landed: at 19 units left the throw ends and the scale from before
        // it is restored.
        if (d < 20.0f) {
            isJumping = false;
            setScale(initialScaleBeforeJump);
            zSort(0.0f);
        } else {
            float h = engine::Vec2::distance(initialJumpPosition, jumpPosition) * 0.5f;
            setScale(motion::jumpArcScale(h, d) * initialScaleBeforeJump);
            // In flight the slime passes in front of everything on the field.
            zSort(-400.0f);
        }
        // Leaves before the timers below, so a flying slime neither turns nor drops puddles.
        return;
    }

    moveTimeCounter += dt;
    if (moveTimeCounter > changeDirectionInterval) {
        setDirection(engine::Random::shared().range(0, 4));
        // The excess is dropped here, unlike in the trail counter: with an interval of 2 s, a
        // count of 2.05 goes back to 0, not 0.05.
        moveTimeCounter = 0.0f;
    }
    engine::Vec2 v{speedX, speedY};
    axisBounce(dt, v);
    speedX = v.x;
    speedY = v.y;

    sludgesSpawnInternalCounter += dt;
    // At most one puddle falls per frame. A count of 1.3 against a wait of 1.2 drops one and
    // leaves 0.1 toward the next.
    if (sludgesSpawnInternalCounter >= currentSludgesSpawnTime) {
        spawnSludge();
        // The excess carries over, so long frames do not thin the trail.
        sludgesSpawnInternalCounter -= currentSludgesSpawnTime;
        currentSludgesSpawnTime = nextSpawnTime();
    }
    zSort(0.0f);
}

void SlimeEnemyController::spawnSludge() {
    // Also keeps the random index below valid, as an empty list has no entry to draw.
    if (sludgePrefabs.empty()) return;
    GameAreaManager* field = GameController::instance ? GameController::instance->gameAreaManager : nullptr;
    if (!field) return;
    const std::string& prefab = sludgePrefabs[static_cast<size_t>(engine::Random::shared().range(0, static_cast<int>(sludgePrefabs.size())))];
    auto* sludge = dynamic_cast<SludgeController*>(field->spawnEnemy(prefab, rectPosition_));
    // Covers both a failed spawn and a template that is not a sludge; the latter stays on the
    // field with its own scale and duration.
    if (!sludge) return;
    sludge->setScale(node().transform().scale.x);
    float half = sludgesStayDurationVariationRange * 0.5f;
    // A stay of 2 s with a band of 1 s gives 1.5 to 2.5 s. A fade already begun in the puddle's
    // init() keeps its earlier duration.
    sludge->setStayDuration(sludgesStayDuration + engine::Random::shared().range(-half, half));
}

void SlimeEnemyController::setInitialJumpPosition(engine::Vec2 pos, float js) {
    jumpPosition = pos;
    isJumping = true;
    initialJumpPosition = rectPosition_;
    jumpSpeed = js;
    // Must hold the resting scale, since every frame of the flight multiplies it and the landing
    // restores it.
    initialScaleBeforeJump = getScale();
}

} // namespace plonk
