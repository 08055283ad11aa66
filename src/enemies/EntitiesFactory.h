// Creates enemies and collectibles from their templates: from a level's placement (looked up by
// name in the enemies archive) or from a template name at a position (minions, eggs, drops).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "playfield/EnemySpawner.h"

namespace engine {
class Node;
}

namespace plonk {

class EnemyControllerBase;
class CollectibleControllerBase;
class GameAreaManager;

class EntitiesFactory {
public:
    /// From a placement: the tier's record for the template's enemy, then the placement's own
    /// keys, then init(). None (and "Enemy prefab ID not found = NAME" logged) for unknown names.
    /// Every enemy made stands on `field` (its playField, set before it wakes).
    static EnemyControllerBase* spawnEnemy(const nlohmann::json& placement, engine::Node& container, GameAreaManager* field);
    /// From a template at a game-area position: the tier's record, then init().
    static EnemyControllerBase* spawnEnemy(const std::string& templateName, engine::Node& container, engine::Vec2 startPos,
                                           GameAreaManager* field);
    static CollectibleControllerBase* spawnCollectible(const std::string& templateName, engine::Node& container, engine::Vec2 startPos,
                                                       GameAreaManager* field);

    /// The factory as the play field's spawner (the level scene hands it to the field).
    static EnemySpawner& spawner();
};

} // namespace plonk
