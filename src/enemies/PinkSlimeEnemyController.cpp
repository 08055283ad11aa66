#include "enemies/PinkSlimeEnemyController.h"

#include "data/JsonRead.h"
#include "engine/Animator.h"
#include "engine/Random.h"
#include "playfield/GlobalGameEvents.h"

namespace plonk {

PinkSlimeEnemyController::~PinkSlimeEnemyController() { stopListeningForKills(); }

void PinkSlimeEnemyController::populateFromJSON(const nlohmann::json& json) {
    SlimeControllerBase::populateFromJSON(json);
    if (!json.is_object()) return;
    if (auto v = jsonMemberFloat(json, "speed")) normalStateSpeed = *v;
    if (auto v = jsonMemberFloat(json, "berserkSludgesSpawnInterval")) berserkSludgesSpawnInterval = *v;
    if (auto v = jsonMemberFloat(json, "berserkStateDuration")) berserkStateDuration = *v;
    if (auto v = jsonMemberFloat(json, "berserkStateSpeed")) berserkStateSpeed = *v;
    if (const auto* v = jsonMember(json, "enableDiagonalMovementOnBerserk"); v && v->is_boolean())
        enableDiagonalMovementOnBerserk = v->get<bool>();
}

void PinkSlimeEnemyController::randomiseSpeed() {
    engine::Random& rng = random();
    if (!(isBerserkState && enableDiagonalMovementOnBerserk)) {
        AxisWalkerController::randomiseSpeed();
        return;
    }
    // Eight ways, counter-clockwise from right.
    constexpr float K = 0.70710677f;
    static constexpr engine::Vec2 WAYS[8] = {{1, 0}, {K, K}, {0, 1}, {-K, K}, {-1, 0}, {-K, -K}, {0, -1}, {K, -K}};
    engine::Vec2 v = WAYS[rng.range(0, 8)] * speed;
    speedX = v.x;
    speedY = v.y;
}

float PinkSlimeEnemyController::nextSpawnTime() const {
    engine::Random& rng = random();
    if (isBerserkState)
        return berserkSludgesSpawnInterval + rng.range(-berserkSludgesSpawnTimeVariation, berserkSludgesSpawnTimeVariation);
    return SlimeControllerBase::nextSpawnTime();
}

void PinkSlimeEnemyController::init() {
    // The start heading and the first drop are drawn before the rage is reset, so a slime raging
    // when it is set up again takes them as a berserk one.
    SlimeControllerBase::init();
    listenForKills();
    isBerserkState = false;
    berserkStateCounter = 0.0f;
}

void PinkSlimeEnemyController::listenForKills() {
    if (killedHandle_) return;
    killedHandle_ = GlobalGameEvents::onEnemyKilledEvent.add([this](const std::string& id) { onSlimeKilled(id); });
}

void PinkSlimeEnemyController::stopListeningForKills() {
    if (killedHandle_) GlobalGameEvents::onEnemyKilledEvent.remove(killedHandle_);
    killedHandle_ = 0;
}

void PinkSlimeEnemyController::playLooping(const std::string& state) {
    if (engine::AnimationPlayer* player = animator_ ? animator_->player() : nullptr)
        if (player->hasAnimation(state)) player->setAnimation(0, state, true);
}

void PinkSlimeEnemyController::onSlimeKilled(const std::string& killedEnemyId) {
    if (killedEnemyId != GREEN_SLIME_ENEMY_ID) return;
    if (!isBerserkState) {
        speed = berserkStateSpeed;
        // The flag is still off here, so the first berserk heading is on an axis.
        randomiseSpeed();
        playLooping("Angry");
    }
    // Another green slime caught during a rage starts its time again.
    berserkStateCounter = 0.0f;
    isBerserkState = true;
}

void PinkSlimeEnemyController::disableBerserkState() {
    isBerserkState = false;
    speed = normalStateSpeed;
    randomiseSpeed();
    berserkStateCounter = 0.0f;
    playLooping("Idle");
}

void PinkSlimeEnemyController::move() {
    float dt = enemyDeltaTime();
    if (isJumping) {
        stepThrow(dt);
        return;
    }
    walkAndTrail(dt);
    if (isBerserkState) {
        berserkStateCounter += dt;
        if (berserkStateCounter >= berserkStateDuration) disableBerserkState();
    }
}

void PinkSlimeEnemyController::handleDeath() {
    stopListeningForKills();
    SlimeControllerBase::handleDeath();
}

void PinkSlimeEnemyController::respawn() {
    SlimeControllerBase::respawn();
    // Back in play, it must rage again when a green slime is caught.
    listenForKills();
}

void PinkSlimeEnemyController::onDestroy() {
    stopListeningForKills();
    SlimeControllerBase::onDestroy();
}

} // namespace plonk
