// How the play field makes the things that stand on it. The field owns this interface and the
// enemies' factory implements it, so the field never depends on the enemy kinds.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace engine {
class Node;
}

namespace plonk {

class CollectibleControllerBase;
class EnemyControllerBase;
class GameAreaManager;

class EnemySpawner {
public:
    virtual ~EnemySpawner() = default;
    /// From a level's placement (its "name" looked up in the enemies archive); none for an
    /// unknown name.
    virtual EnemyControllerBase* spawnEnemy(const nlohmann::json& placement, engine::Node& container, GameAreaManager& field) = 0;
    /// From a template at a game-area position.
    virtual EnemyControllerBase* spawnEnemy(const std::string& templateName, engine::Node& container, engine::Vec2 startPos,
                                            GameAreaManager& field) = 0;
    virtual CollectibleControllerBase* spawnCollectible(const std::string& templateName, engine::Node& container,
                                                        engine::Vec2 startPos, GameAreaManager& field) = 0;
};

} // namespace plonk
