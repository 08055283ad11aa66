// Template registration of the slimes, their trails, the spark and the fly.
#pragma once

namespace plonk {

/// Registers SlimeEnemyController, PinkSlimeEnemyController, SludgeController,
/// SparkEnemyController and FlyEnemyController as template component types.
void registerRegularAEnemyTypes();

} // namespace plonk
