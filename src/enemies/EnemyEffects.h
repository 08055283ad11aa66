// Short-lived visual effects that enemies leave behind (wall hits, splats): a copy of an effect
// template beside the enemy, removed after a while.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace plonk {

class EnemyControllerBase;

/// Copies `templateName` into the enemy's container at its position, just in front of it, and
/// destroys the copy after `seconds` of scaled time. None when the template is unknown.
engine::Node* spawnTimedEffect(const EnemyControllerBase& at, const std::string& templateName, float seconds);

} // namespace plonk
