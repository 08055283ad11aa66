#include "enemies/PinkSlimeEnemyController.h"

#include "data/JsonRead.h"
#include "enemies/EnemyMotion.h"
#include "enemies/SludgeController.h"
#include "engine/Animator.h"
#include "engine/Random.h"
#include "level/GameController.h"
#include "playfield/GlobalGameEvents.h"
#include "playfield/GameAreaManager.h"

namespace plonk {

PinkSlimeEnemyController::~PinkSlimeEnemyController() { stopListeningForKills(); }

void PinkSlimeEnemyController::populateFromJSON(const nlohmann::json& json) {
    EnemyControllerBase::populateFromJSON(json);
    if (!json.is_object()) return;
    if (auto v = jsonMemberFloat(json, "speed")) speed = normalStateSpeed = *v;
    if (auto v = jsonMemberFloat(json, "sludgesSpawnInterval")) sludgesSpawnInterval = *v;
    if (auto v = jsonMemberFloat(json, "berserkSludgesSpawnInterval")) berserkSludgesSpawnInterval = *v;
    if (auto v = jsonMemberFloat(json, "sludgesStayDuration")) sludgesStayDuration = *v;
    if (auto v = jsonMemberFloat(json, "sludgesStayDurationVariationRange")) sludgesStayDurationVariationRange = *v;
    if (auto v = jsonMemberFloat(json, "berserkStateDuration")) berserkStateDuration = *v;
    if (auto v = jsonMemberFloat(json, "berserkStateSpeed")) berserkStateSpeed = *v;
    if (const auto* v = jsonMember(json, "enableDiagonalMovementOnBerserk"); v && v->is_boolean())
        enableDiagonalMovementOnBerserk = v->get<bool>();
    if (auto v = jsonMemberFloat(json, "changeDirectionInterval")) changeDirectionInterval = *v;
    if (auto v = jsonMemberFloat(json, "initialDirection")) {
        setDirection4(truncateToInt(*v));
        hadInitialDirection = true;
    }
}

void PinkSlimeEnemyController::setDirection4(int direction) {
    engine::Vec2 v = motion::fourWayVelocity(direction, speed);
    speedX = v.x;
    speedY = v.y;
}

void PinkSlimeEnemyController::randomiseSpeed() {
    engine::Random& random = engine::Random::shared();
    if (!(isBerserkState && enableDiagonalMovementOnBerserk)) {
        setDirection4(random.range(0, 4));
        return;
    }
    // Eight ways, counter-clockwise from right.
    constexpr float K = 0.70710677f;
    static constexpr engine::Vec2 WAYS[8] = {{1, 0}, {K, K}, {0, 1}, {-K, K}, {-1, 0}, {-K, -K}, {0, -1}, {K, -K}};
    engine::Vec2 v = WAYS[random.range(0, 8)] * speed;
    speedX = v.x;
    speedY = v.y;
}

float PinkSlimeEnemyController::nextSpawnTime() const {
    engine::Random& random = engine::Random::shared();
    if (isBerserkState)
        return berserkSludgesSpawnInterval + random.range(-berserkSludgesSpawnTimeVariation, berserkSludgesSpawnTimeVariation);
    return sludgesSpawnInterval + random.range(-sludgesSpawnTimeVariation, sludgesSpawnTimeVariation);
}

void PinkSlimeEnemyController::init() {
    EnemyControllerBase::init();
    if (!hadInitialDirection) randomiseSpeed();
    sludgesSpawnInternalCounter = 0.0f;
    currentSludgesSpawnTime = nextSpawnTime();
    listenForKills();
    isJumping = false;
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
        engine::Vec2 p = motion::moveTowards(rectPosition_, jumpPosition, jumpSpeed * dt);
        setRectPosition(p);
        float d = engine::Vec2::distance(p, jumpPosition);
        if (d < 20.0f) {
            isJumping = false;
            setScale(1.0f);
            zSort(0.0f);
        } else {
            setScale(motion::jumpArcScale(engine::Vec2::distance(initialJumpPosition, jumpPosition) * 0.5f, d));
            zSort(-400.0f);
        }
        return;
    }

    moveTimeCounter += dt;
    if (moveTimeCounter > changeDirectionInterval) {
        randomiseSpeed();
        moveTimeCounter = 0.0f;
    }
    engine::Vec2 v{speedX, speedY};
    axisBounce(dt, v);
    speedX = v.x;
    speedY = v.y;

    sludgesSpawnInternalCounter += dt;
    if (sludgesSpawnInternalCounter >= currentSludgesSpawnTime) {
        spawnSludge();
        sludgesSpawnInternalCounter -= currentSludgesSpawnTime;
        currentSludgesSpawnTime = nextSpawnTime();
    }
    zSort(0.0f);

    if (isBerserkState) {
        berserkStateCounter += dt;
        if (berserkStateCounter >= berserkStateDuration) disableBerserkState();
    }
}

void PinkSlimeEnemyController::spawnSludge() {
    if (sludgePrefabs.empty()) return;
    GameAreaManager* field = GameController::instance ? GameController::instance->gameAreaManager : nullptr;
    if (!field) return;
    const std::string& prefab = sludgePrefabs[static_cast<size_t>(engine::Random::shared().range(0, static_cast<int>(sludgePrefabs.size())))];
    auto* sludge = dynamic_cast<SludgeController*>(field->spawnEnemy(prefab, rectPosition_));
    if (!sludge) return;
    sludge->setScale(node().transform().scale.x);
    float half = sludgesStayDurationVariationRange * 0.5f;
    sludge->setStayDuration(sludgesStayDuration + engine::Random::shared().range(-half, half));
}

void PinkSlimeEnemyController::handleDeath() {
    stopListeningForKills();
    EnemyControllerBase::handleDeath();
}

void PinkSlimeEnemyController::respawn() {
    EnemyControllerBase::respawn();
    // Back in play, it must rage again when a green slime is caught.
    listenForKills();
}

void PinkSlimeEnemyController::onDestroy() {
    stopListeningForKills();
    EnemyControllerBase::onDestroy();
}

void PinkSlimeEnemyController::setInitialJumpPosition(engine::Vec2 pos, float js) {
    jumpPosition = pos;
    isJumping = true;
    initialJumpPosition = rectPosition_;
    jumpSpeed = js;
}

} // namespace plonk
