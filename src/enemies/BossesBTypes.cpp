/*
 * Registers factories that build the skull, snake and spider queen with their eyes, body pieces
 * and eggs from template fields. Each factory starts from the class defaults, reads the shared
 * fields first and its own after, and returns the component to the caller. Bad waypoints are
 * reported through the field reader, and the snake is still built.
 */
#include "enemies/BossesBTypes.h"

#include <memory>

#include "enemies/SkullEnemyController.h"
#include "enemies/SkullEyeController.h"
#include "enemies/SnakeEnemyController.h"
#include "enemies/SpiderQueenEnemyController.h"
#include "engine/Templates.h"

namespace plonk {

namespace {

// The anonymous namespace keeps this apart from the function of the same name in BossesA.cpp,
// which also reads a movement padding.
void readBossFields(BossEnemyController& b, engine::FieldReader& f) {
    readEnemyTemplateFields(b, f);
    b.goalIconSprite = f.getReference(engine::ReferenceKind::Art, "goalIconSprite", b.goalIconSprite);
    b.shouldRedirectProjectile = f.getBool("shouldRedirectProjectile", b.shouldRedirectProjectile);
}

// Reads a list of [x, y] pairs, all or nothing. An empty array is no error here; whether it is
// allowed is left to the caller.
std::vector<engine::Vec2> readPoints(engine::FieldReader& f, const std::string& key) {
    std::vector<engine::Vec2> points;
    const nlohmann::json& raw = f.getRaw(key);
    if (!raw.is_array()) {
        f.error("\"" + key + "\" should be an array of [x, y]");
        return points;
    }
    for (const auto& p : raw) {
        // The size is checked before the elements, so p[0] and p[1] exist when their types are
        // tested. A triple such as [1, 2, 3] is refused as well.
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            f.error("\"" + key + "\" should hold [x, y] pairs");
            // Drops the points read so far: [[10, 20], [30]] gives an empty list, not a route with
            // one point.
            return {};
        }
        points.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return points;
}

} // namespace

void registerBossesBEnemyTypes() {
    engine::ComponentRegistry& reg = engine::ComponentRegistry::shared();
    reg.add("SkullEnemyController", [](engine::FieldReader& f) -> std::unique_ptr<engine::Component> {
        auto c = std::make_unique<SkullEnemyController>();
        readBossFields(*c, f);
        c->eyeBallEnemyPrefab = f.getReference(engine::ReferenceKind::Template, "eyeBallEnemyPrefab", c->eyeBallEnemyPrefab);
        c->tickAngleRange = f.getFloat("tickAngleRange", c->tickAngleRange);
        return c;
    });
    reg.add("SkullEyeController", [](engine::FieldReader& f) -> std::unique_ptr<engine::Component> {
        auto c = std::make_unique<SkullEyeController>();
        readEnemyTemplateFields(*c, f);
        return c;
    });
    reg.add("SnakeEnemyController", [](engine::FieldReader& f) -> std::unique_ptr<engine::Component> {
        auto c = std::make_unique<SnakeEnemyController>();
        readBossFields(*c, f);
        c->targetPoints = readPoints(f, "targetPoints");
        // Also catches the empty array that readPoints accepts. A malformed list is therefore
        // reported twice, once for its form and once for the lack of a waypoint.
        if (c->targetPoints.empty()) f.error("a snake needs at least one waypoint in \"targetPoints\"");
        c->bodyContainer = f.getString("bodyContainer", c->bodyContainer);
        return c;
    });
    reg.add("SnakeBodyEnemyController", [](engine::FieldReader& f) -> std::unique_ptr<engine::Component> {
        auto c = std::make_unique<SnakeBodyEnemyController>();
        readEnemyTemplateFields(*c, f);
        c->followDistance = f.getFloat("followDistance", c->followDistance);
        return c;
    });
    reg.add("SpiderQueenEnemyController", [](engine::FieldReader& f) -> std::unique_ptr<engine::Component> {
        auto c = std::make_unique<SpiderQueenEnemyController>();
        readBossFields(*c, f);
        c->eggPrefab = f.getReference(engine::ReferenceKind::Template, "eggPrefab", c->eggPrefab);
        return c;
    });
    reg.add("SpiderEggController", [](engine::FieldReader& f) -> std::unique_ptr<engine::Component> {
        auto c = std::make_unique<SpiderEggController>();
        readEnemyTemplateFields(*c, f);
        c->spiderEnemyPrefab = f.getReference(engine::ReferenceKind::Template, "spiderEnemyPrefab", c->spiderEnemyPrefab);
        return c;
    });
}

} // namespace plonk
