// Registration of the skull, snake and spider queen bosses, their pieces, eyes and eggs as
// template component types.
#pragma once

namespace plonk {

/// Registers "SkullEnemyController", "SkullEyeController", "SnakeEnemyController",
/// "SnakeBodyEnemyController", "SpiderQueenEnemyController" and "SpiderEggController".
void registerBossesBEnemyTypes();

} // namespace plonk
