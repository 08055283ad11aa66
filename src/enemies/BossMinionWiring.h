// Connects the bosses' minion settings (fly speed, bouncing eyes, thrown slimes) to the minions'
// own classes.
#pragma once

namespace plonk {

/// Installs BossMinionHooks for the regular enemy classes; called once at start-up.
void wireBossMinions();

} // namespace plonk
