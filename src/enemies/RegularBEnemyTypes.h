// Registers the ghost, spider, eyeball, morpher, fireball and the obstacles (block, spike, poo,
// fire pit) as template component types, each reading its per-template fields strictly.
#pragma once

namespace plonk {

/// Component type names are the class names ("GhostEnemyController", ...).
void registerRegularBEnemyTypes();

} // namespace plonk
