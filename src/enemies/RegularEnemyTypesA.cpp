/*
 * Registers the factories for the slimes, their trails, the spark and the fly in the shared
 * component registry. Each factory builds its object, lets readEnemyTemplateFields() fill the
 * common part, then reads the fields of its own class and hands ownership to the caller. A
 * fallback taken from the new object keeps the class default where one is passed.
 */
#include "enemies/RegularEnemyTypesA.h"

#include <memory>

#include "enemies/FlyEnemyController.h"
#include "enemies/PinkSlimeEnemyController.h"
#include "enemies/SlimeEnemyController.h"
#include "enemies/SludgeController.h"
#include "enemies/SparkEnemyController.h"
#include "engine/Templates.h"

namespace plonk {

void registerRegularAEnemyTypes() {
    engine::ComponentRegistry& reg = engine::ComponentRegistry::shared();
    // The return type is spelled out so that the pointer to the concrete class is handed over as a
    // pointer to the component base.
    reg.add("SlimeEnemyController", [](engine::FieldReader& f) -> std::unique_ptr<engine::Component> {
        auto c = std::make_unique<SlimeEnemyController>();
        readEnemyTemplateFields(*c, f);
        // The list is read without a fallback, so the reader's result replaces the class default.
        c->sludgePrefabs = f.getReferenceList(engine::ReferenceKind::Template, "sludgePrefabs");
        c->sludgesSpawnTimeVariation = f.getFloat("sludgesSpawnTimeVariation", c->sludgesSpawnTimeVariation);
        return c;
    });
    reg.add("PinkSlimeEnemyController", [](engine::FieldReader& f) -> std::unique_ptr<engine::Component> {
        auto c = std::make_unique<PinkSlimeEnemyController>();
        readEnemyTemplateFields(*c, f);
        c->sludgePrefabs = f.getReferenceList(engine::ReferenceKind::Template, "sludgePrefabs");
        c->sludgesSpawnTimeVariation = f.getFloat("sludgesSpawnTimeVariation", c->sludgesSpawnTimeVariation);
        // Of the berserk settings only this variation is a template field. The interval, duration,
        // speed and diagonal switch come from the enemy data in
        // PinkSlimeEnemyController::populateFromJSON().
        c->berserkSludgesSpawnTimeVariation = f.getFloat("berserkSludgesSpawnTimeVariation", c->berserkSludgesSpawnTimeVariation);
        return c;
    });
    reg.add("SludgeController", [](engine::FieldReader& f) -> std::unique_ptr<engine::Component> {
        auto c = std::make_unique<SludgeController>();
        readEnemyTemplateFields(*c, f);
        c->speed = f.getVec2("speed", c->speed);
        c->moveDuration = f.getFloat("moveDuration", c->moveDuration);
        c->stayDuration = f.getFloat("stayDuration", c->stayDuration);
        c->shouldFade = f.getBool("shouldFade", c->shouldFade);
        return c;
    });
    reg.add("SparkEnemyController", [](engine::FieldReader& f) -> std::unique_ptr<engine::Component> {
        auto c = std::make_unique<SparkEnemyController>();
        readEnemyTemplateFields(*c, f);
        c->shouldDetectUserMoveStart = f.getBool("shouldDetectUserMoveStart", c->shouldDetectUserMoveStart);
        return c;
    });
    reg.add("FlyEnemyController", [](engine::FieldReader& f) -> std::unique_ptr<engine::Component> {
        auto c = std::make_unique<FlyEnemyController>();
        readEnemyTemplateFields(*c, f);
        c->tickAngleRange = f.getFloat("tickAngleRange", c->tickAngleRange);
        return c;
    });
}

} // namespace plonk
