#include "enemies/SpiderEnemyController.h"

#include <cmath>
#include <numbers>

#include "data/JsonRead.h"
#include "enemies/Launchable.h"
#include "engine/FrameClock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "playfield/GameAreaManager.h"

namespace plonk {

namespace {
float spread(engine::Random& random, float range) { return random.range(-range / 2.0f, range / 2.0f); }
} // namespace

void SpiderEnemyController::populateFromJSON(const nlohmann::json& json) {
    AxisWalkerController::populateFromJSON(json);
    if (!json.is_object()) return;
    if (auto v = jsonMemberFloat(json, "shootInterval")) shootInterval = *v;
    if (auto v = jsonMemberFloat(json, "shootIntervalVariationRange")) shootIntervalVariationRange = *v;
    if (auto v = jsonMemberFloat(json, "webStayDuration")) webStayDuration = *v;
    if (auto v = jsonMemberFloat(json, "webStayDurationVariationRange")) webStayDurationVariationRange = *v;
    if (auto v = jsonMemberFloat(json, "webSpeed")) webSpeed = *v;
}

void SpiderEnemyController::init() {
    AxisWalkerController::init();
    // The first shot comes a little later than the rest, whatever the interval. It is drawn before
    // the heading: the order of the random draws is part of every replay.
    shootInt = 3.0f + spread(random(), shootIntervalVariationRange);
    takeStartHeading();
}

void SpiderEnemyController::move() {
    float dt = engine::FrameClock::current().unscaledDeltaTime();
    advanceTurnTimer(dt);
    engine::Vec2 p = getRectPosition();
    float x = p.x + dt * speedX;
    float y = p.y + dt * speedY;

    bool reversedX = false;
    CollisionCheckType side = speedX < 0 ? CollisionCheckType::Left : CollisionCheckType::Right;
    if (!checkUnfilledAreaNoCollision(side, {x, y}) || checkCollisionWithBlockObstacles(side, {x, y})) {
        float old = speedX;
        speedX = -speedX;
        x -= 2.0f * dt * old;
        reversedX = true;
    }
    // The vertical advance counts twice; a reversal takes one of them back.
    y += dt * speedY;
    bool reversedY = false;
    side = speedY < 0 ? CollisionCheckType::Bottom : CollisionCheckType::Top;
    if (!checkUnfilledAreaNoCollision(side, {x, y}) || checkCollisionWithBlockObstacles(side, {x, y})) {
        float old = speedY;
        speedY = -speedY;
        y -= 2.0f * dt * old;
        reversedY = true;
    }
    // A corner the two side probes missed: the spider backs out the way it came.
    if (!reversedX && !reversedY && (!checkUnfilledAreaHorizontal({x, y}) || !checkUnfilledAreaVertical({x, y}))) {
        x -= 2.0f * dt * speedX;
        y -= 2.0f * dt * speedY;
        speedX = -speedX;
        speedY = -speedY;
    }
    setRectPosition({x, y});
    zSort(0.0f);

    shootTimeCounter += dt;
    if (shootTimeCounter >= shootInt) {
        shootWeb();
        shootTimeCounter = 0.0f;
    }
}

void SpiderEnemyController::shootWeb() {
    GameAreaManager* field = playField;
    if (!field || webPrefabs.empty()) return;
    const std::string& name = webPrefabs[static_cast<size_t>(random().range(0, static_cast<int>(webPrefabs.size())))];
    float theta = random().range(0.0f, 360.0f) * std::numbers::pi_v<float> / 180.0f;
    shootInt = shootInterval + spread(random(), shootIntervalVariationRange);
    if (!engine::TemplateLibrary::shared().has(name)) {
        // Reported once: a spider shoots every few seconds for the whole level.
        if (!reportedMissingWeb_) engine::Log::error("Spider web template not found = " + name);
        reportedMissingWeb_ = true;
        return;
    }
    EnemyControllerBase* web = field->spawnEnemy(name, getRectPosition());
    if (!web) return;
    web->setScale(getScale());
    if (auto* launched = dynamic_cast<Launchable*>(web)) {
        launched->setStayDuration(webStayDuration + spread(random(), webStayDurationVariationRange));
        launched->setSpeed(engine::Vec2{std::cos(theta), std::sin(theta)} * webSpeed);
    }
    playSound(SHOOT_WEB_SFX_ID);
}

} // namespace plonk
