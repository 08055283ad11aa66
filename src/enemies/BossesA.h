// Component types of the maggot, the moth, the ninja bear and the royal slime, with the boss
// projectile and the shuriken, for the template registry.
#pragma once

namespace plonk {

/// Registers every class of this group with engine::ComponentRegistry::shared().
void registerBossesAEnemyTypes();

} // namespace plonk
