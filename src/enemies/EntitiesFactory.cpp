#include "enemies/EntitiesFactory.h"

#include "enemies/Archives.h"
#include "enemies/EnemyControllerBase.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Templates.h"

namespace plonk {
namespace {

EnemyControllerBase* instantiate(const std::string& templateName, engine::Node& container) {
    engine::Node* made = engine::TemplateLibrary::shared().instantiate(templateName, container);
    if (!made) return nullptr;
    auto* enemy = made->getComponent<EnemyControllerBase>();
    if (!enemy) {
        engine::Log::error("Template " + templateName + " has no enemy component");
        made->destroy();
    }
    return enemy;
}

} // namespace

EnemyControllerBase* EntitiesFactory::spawnEnemy(const nlohmann::json& placement, engine::Node& container) {
    std::string name = placement.is_object() && placement.contains("name") && placement["name"].is_string()
                           ? placement["name"].get<std::string>() : std::string();
    const std::string* templateName = Archives::enemies.find(name);
    if (!templateName) {
        engine::Log::error("Enemy prefab ID not found = " + name);
        return nullptr;
    }
    EnemyControllerBase* enemy = instantiate(*templateName, container);
    if (!enemy) return nullptr;
    // An enemy template's "position" is a game-area position; it stands until a key places the enemy.
    enemy->setRectPosition(enemy->node().transform().position);
    enemy->applyDefaultData();
    enemy->populateFromJSON(placement);
    enemy->init();
    return enemy;
}

EnemyControllerBase* EntitiesFactory::spawnEnemy(const std::string& templateName, engine::Node& container, engine::Vec2 startPos) {
    EnemyControllerBase* enemy = instantiate(templateName, container);
    if (!enemy) return nullptr;
    enemy->setRectPosition(startPos);
    enemy->applyDefaultData();
    enemy->init();
    return enemy;
}

CollectibleControllerBase* EntitiesFactory::spawnCollectible(const std::string& templateName, engine::Node& container, engine::Vec2 startPos) {
    EnemyControllerBase* e = spawnEnemy(templateName, container, startPos);
    auto* c = dynamic_cast<CollectibleControllerBase*>(e);
    if (e && !c) {
        engine::Log::error("Template " + templateName + " is not a collectible");
        e->node().destroy();
    }
    return c;
}

} // namespace plonk
