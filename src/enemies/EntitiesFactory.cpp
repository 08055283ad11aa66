/*
 * Builds an enemy from a template and brings it to its starting state. Both spawnEnemy overloads
 * go through instantiate(), which sets the play field before anything wakes, and then set a
 * position, apply the default data and call init(), with a placement's keys applied just before
 * init(). Collectibles take the same path and are checked for their type afterwards.
 * FactorySpawner puts these static functions behind the EnemySpawner interface, so the play field
 * can spawn without knowing the factory.
 */
#include "enemies/EntitiesFactory.h"

#include <vector>

#include "enemies/Archives.h"
#include "playfield/EnemyControllerBase.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Templates.h"

namespace plonk {
namespace {

// Gives the enemy component of the new node, or null when the template could not be made or
// carries no enemy; in the second case the node is destroyed again.
EnemyControllerBase* instantiate(const std::string& templateName, engine::Node& container, GameAreaManager* field) {
    engine::Node* made = nullptr;
    {
        // Every enemy of the template (a boss's body pieces too) knows its field before it wakes.
        engine::Scene::AwakeHold hold(container.scene());
        made = engine::TemplateLibrary::shared().instantiate(templateName, container);
        if (made) {
            std::vector<EnemyControllerBase*> enemies;
            made->getComponentsInChildren(enemies);
            for (EnemyControllerBase* e : enemies) e->playField = field;
        }
    }
    if (!made) return nullptr;
    // Runs once the hold above has ended. If an outer hold is still in force, or the node is
    // inactive, nothing is woken here.
    if (!container.scene().awakeHeld() && made->activeInHierarchy()) made->wakeAll();
    auto* enemy = made->getComponent<EnemyControllerBase>();
    if (!enemy) {
        engine::Log::error("Template " + templateName + " has no enemy component");
        made->destroy();
    }
    return enemy;
}

} // namespace

EnemyControllerBase* EntitiesFactory::spawnEnemy(const nlohmann::json& placement, engine::Node& container, GameAreaManager* field) {
    // The tests come before the access, so a placement without a usable name ends in the logged
    // lookup failure below instead of a JSON error.
    std::string name = placement.is_object() && placement.contains("name") && placement["name"].is_string()
                           ? placement["name"].get<std::string>() : std::string();
    const std::string* templateName = Archives::enemies.find(name);
    if (!templateName) {
        engine::Log::error("Enemy prefab ID not found = " + name);
        return nullptr;
    }
    EnemyControllerBase* enemy = instantiate(*templateName, container, field);
    if (!enemy) return nullptr;
    // An enemy template's "position" is a game-area position; it stands until a key places the enemy.
    enemy->setRectPosition(enemy->node().transform().position);
    enemy->applyDefaultData();
    // Placement keys come after the default data so that they win over it, and before init(),
    // which derives state from them: the eyeball's init() computes its velocity from the speed and
    // angle set here.
    enemy->populateFromJSON(placement);
    enemy->init();
    return enemy;
}

EnemyControllerBase* EntitiesFactory::spawnEnemy(const std::string& templateName, engine::Node& container, engine::Vec2 startPos,
                                                 GameAreaManager* field) {
    EnemyControllerBase* enemy = instantiate(templateName, container, field);
    if (!enemy) return nullptr;
    enemy->setRectPosition(startPos);
    enemy->applyDefaultData();
    enemy->init();
    return enemy;
}

CollectibleControllerBase* EntitiesFactory::spawnCollectible(const std::string& templateName, engine::Node& container, engine::Vec2 startPos,
                                                             GameAreaManager* field) {
    EnemyControllerBase* e = spawnEnemy(templateName, container, startPos, field);
    auto* c = dynamic_cast<CollectibleControllerBase*>(e);
    // Separates a wrong type from a failed spawn: when e is null there is nothing to destroy, and
    // null is returned either way.
    if (e && !c) {
        engine::Log::error("Template " + templateName + " is not a collectible");
        e->node().destroy();
    }
    return c;
}

namespace {
class FactorySpawner final : public EnemySpawner {
public:
    EnemyControllerBase* spawnEnemy(const nlohmann::json& placement, engine::Node& container, GameAreaManager& field) override {
        return EntitiesFactory::spawnEnemy(placement, container, &field);
    }
    EnemyControllerBase* spawnEnemy(const std::string& templateName, engine::Node& container, engine::Vec2 startPos,
                                    GameAreaManager& field) override {
        return EntitiesFactory::spawnEnemy(templateName, container, startPos, &field);
    }
    CollectibleControllerBase* spawnCollectible(const std::string& templateName, engine::Node& container, engine::Vec2 startPos,
                                                GameAreaManager& field) override {
        return EntitiesFactory::spawnCollectible(templateName, container, startPos, &field);
    }
};
} // namespace

// The spawner has no state, so one static instance serves all callers and outlives every field
// that holds it.
EnemySpawner& EntitiesFactory::spawner() {
    static FactorySpawner factory;
    return factory;
}

} // namespace plonk
