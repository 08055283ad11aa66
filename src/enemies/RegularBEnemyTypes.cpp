/*
 * Makes a set of enemy and obstacle classes available to the template system by name. For each
 * class a factory is stored in the shared component registry; when the registry calls it, it
 * creates the object, reads the fields common to enemies and then those particular to the class.
 * The reads pass the object's present value as the fallback, with few exceptions, so the defaults
 * stay in the class headers and are not repeated here. Registering creates no enemy by itself.
 */
#include "enemies/RegularBEnemyTypes.h"

#include <memory>

#include "enemies/BlockObstacleController.h"
#include "enemies/EyeballEnemyController.h"
#include "enemies/FireObstacleController.h"
#include "enemies/FireballController.h"
#include "enemies/GhostEnemyController.h"
#include "enemies/MorpherEnemyController.h"
#include "enemies/PooObstacleController.h"
#include "enemies/SpiderEnemyController.h"
#include "enemies/SpikeObstacleController.h"
#include "engine/Templates.h"

namespace plonk {

namespace {

/// Registers type T under `name`; `own` reads the fields only T has.
template <typename T, typename Own>
void add(const char* name, Own own) {
    // The factory outlives this call, so `own` is captured by copy; a reference would dangle once
    // add() returns. The shared fields are read first, which lets `own` see them or replace them.
    engine::ComponentRegistry::shared().add(name, [own](engine::FieldReader& f) -> std::unique_ptr<engine::Component> {
        auto c = std::make_unique<T>();
        readEnemyTemplateFields(*c, f);
        own(*c, f);
        return c;
    });
}

} // namespace

// The string is the name under which the registry finds the type. It is written by hand next to
// the class, so renaming a class does not change it, and the two have to be kept in step with the
// templates.
void registerRegularBEnemyTypes() {
    add<GhostEnemyController>("GhostEnemyController", [](GhostEnemyController& c, engine::FieldReader& f) {
        c.speed = f.getFloat("speed", c.speed);
        c.changeDirectionInterval = f.getFloat("changeDirectionInterval", c.changeDirectionInterval);
        c.oscillationRange = f.getFloat("oscillationRange", c.oscillationRange);
        c.oscillationSpeed = f.getFloat("oscillationSpeed", c.oscillationSpeed);
    });
    add<SpiderEnemyController>("SpiderEnemyController", [](SpiderEnemyController& c, engine::FieldReader& f) {
        // No fallback is passed for the list: what the reader returns replaces whatever the class
        // started with.
        c.webPrefabs = f.getReferenceList(engine::ReferenceKind::Template, "webPrefabs");
        c.speed = f.getFloat("speed", c.speed);
        c.changeDirectionInterval = f.getFloat("changeDirectionInterval", c.changeDirectionInterval);
        c.shootInterval = f.getFloat("shootInterval", c.shootInterval);
        c.shootIntervalVariationRange = f.getFloat("shootIntervalVariationRange", c.shootIntervalVariationRange);
        c.webStayDuration = f.getFloat("webStayDuration", c.webStayDuration);
        c.webStayDurationVariationRange = f.getFloat("webStayDurationVariationRange", c.webStayDurationVariationRange);
        c.webSpeed = f.getFloat("webSpeed", c.webSpeed);
    });
    add<EyeballEnemyController>("EyeballEnemyController", [](EyeballEnemyController& c, engine::FieldReader& f) {
        c.wallHitEffectPrefab = f.getReference(engine::ReferenceKind::Template, "wallHitEffectPrefab", c.wallHitEffectPrefab);
        c.shouldLookAtMovementDirection = f.getBool("shouldLookAtMovementDirection", c.shouldLookAtMovementDirection);
        c.shouldDieAfterTime = f.getBool("shouldDieAfterTime", c.shouldDieAfterTime);
        c.lifetime = f.getFloat("lifetime", c.lifetime);
        // A single template speed fixes all four values: 120 makes the initial, current, highest
        // and lowest speed 120, leaving no span between the limits. Without the field the block is
        // skipped, so the four defaults stay as they are and may differ from one another.
        if (f.has("speed")) c.initialSpeed = c.currentSpeed = c.maxSpeed = c.minSpeed = f.getFloat("speed", c.currentSpeed);
        c.angle = f.getFloat("angle", c.angle);
    });
    add<MorpherEnemyController>("MorpherEnemyController", [](MorpherEnemyController& c, engine::FieldReader& f) {
        c.clonePrefab = f.getReference(engine::ReferenceKind::Template, "clonePrefab", c.clonePrefab);
        c.speed = f.getFloat("speed", c.speed);
        // The template calls this field waitTime, unlike the member it fills.
        c.warpInterval = f.getFloat("waitTime", c.warpInterval);
        c.gapBetweenShadows = f.getFloat("gapBetweenShadows", c.gapBetweenShadows);
        c.minimumTravelDistance = f.getFloat("minimumTravelDistance", c.minimumTravelDistance);
    });
    add<FireballController>("FireballController", [](FireballController& c, engine::FieldReader& f) {
        // Speed is a vector here, with a value for each axis, where the ghost, spider and morpher
        // take a single number.
        c.speed = f.getVec2("speed", c.speed);
        c.despawnEffect = f.getReference(engine::ReferenceKind::Template, "despawnEffect", c.despawnEffect);
    });
    add<BlockObstacleController>("BlockObstacleController", [](BlockObstacleController& c, engine::FieldReader& f) {
        c.shouldRejectPlayerLine = f.getBool("shouldRejectPlayerLine", c.shouldRejectPlayerLine);
    });
    add<SpikeObstacleController>("SpikeObstacleController", [](SpikeObstacleController& c, engine::FieldReader& f) {
        c.shouldRejectPlayerLine = f.getBool("shouldRejectPlayerLine", c.shouldRejectPlayerLine);
    });
    add<PooObstacleController>("PooObstacleController", [](PooObstacleController& c, engine::FieldReader& f) {
        // The fallback is empty unless the class default changes, and an empty name means no splat
        // on contact.
        c.collisionEffectPrefab = f.getReference(engine::ReferenceKind::Template, "collisionEffectPrefab", c.collisionEffectPrefab);
    });
    add<FireObstacleController>("FireObstacleController", [](FireObstacleController& c, engine::FieldReader& f) {
        c.fireballPrefab = f.getReference(engine::ReferenceKind::Template, "fireballPrefab", c.fireballPrefab);
        c.shootingTime = f.getFloat("shootingTime", c.shootingTime);
        c.projectileAmount = f.getInt("projectileAmount", c.projectileAmount);
        c.projectileSpeed = f.getVec2("projectileSpeed", c.projectileSpeed);
        c.angleOffset = f.getFloat("angleOffset", c.angleOffset);
        c.angleIncrement = f.getFloat("angleIncrement", c.angleIncrement);
    });
}

} // namespace plonk
