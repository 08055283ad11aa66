/*
 * Fires rings of fireballs at a steady interval. move() gathers time and calls shootFireballs()
 * when a ring is due; each ring starts at currentBaseAngle, which then advances by angleIncrement,
 * so successive rings are turned against each other.
 */
#include "enemies/FireObstacleController.h"

#include <cmath>
#include <numbers>

#include "data/JsonRead.h"
#include "enemies/FireballController.h"
#include "engine/Log.h"
#include "playfield/GameAreaManager.h"

namespace plonk {

void FireObstacleController::populateFromJSON(const nlohmann::json& json) {
    EnemyControllerBase::populateFromJSON(json);
    if (!json.is_object()) return;
    if (auto v = jsonMemberFloat(json, "shootingTime")) shootingTime = *v;
    if (auto v = jsonMemberFloat(json, "angleOffset")) angleOffset = *v;
    if (auto v = jsonMemberFloat(json, "angleIncrement")) angleIncrement = *v;
    // The count is read as a float and loses its fraction: 6.9 gives 6 fireballs.
    if (auto v = jsonMemberFloat(json, "projectileAmount")) projectileAmount = truncateToInt(*v);
    // Only x can be set here; y keeps its earlier value.
    if (auto v = jsonMemberFloat(json, "projectileSpeed")) projectileSpeed.x = *v;
}

void FireObstacleController::init() {
    EnemyControllerBase::init();
    internalCounter = 0.0f;
    currentBaseAngle = angleOffset;
}

void FireObstacleController::move() {
    internalCounter += enemyDeltaTime();
    // A pit without a pause between rings would fill the field with a ring every frame: it stays quiet.
    if (shootingTime > 0.0f && internalCounter >= shootingTime) {
        shootFireballs();
        // Subtracting keeps the overshoot: with an interval of 2, a counter of 2.05 restarts at
        // 0.05, so rings do not drift later.
        internalCounter -= shootingTime;
    }
    zSort(0.0f);
}

void FireObstacleController::shootFireballs() {
    GameAreaManager* field = playField;
    int step = angleStep(projectileAmount);
    for (int j = 0; field && j < projectileAmount; ++j) {
        EnemyControllerBase* made = field->spawnEnemy(fireballPrefab, getRectPosition());
        if (!made) break;
        auto* fireball = dynamic_cast<FireballController*>(made);
        if (!fireball) {
            engine::Log::error("Template " + fireballPrefab + " is not a fireball");
            // Taken off the field before its node is destroyed, so the field is not left holding
            // it.
            field->removeEnemy(made);
            made->node().destroy();
            break;
        }
        if (engine::Node* container = node().parent(); container && fireball->node().parent() != container)
            fireball->node().setParent(*container);
        fireball->applyDefaultData();
        fireball->init();
        fireball->setRectPosition(getRectPosition());
        fireball->setScale(getScale());
        float theta = (currentBaseAngle + static_cast<float>(j * step)) * std::numbers::pi_v<float> / 180.0f;
        float c = std::cos(theta), s = std::sin(theta);
        // Rotates projectileSpeed by theta: (4, 0) at 90 degrees becomes (0, 4).
        fireball->setSpeed({projectileSpeed.x * c - projectileSpeed.y * s, projectileSpeed.x * s + projectileSpeed.y * c});
    }
    currentBaseAngle += angleIncrement;
}

} // namespace plonk
