// The slime: walks on the four axes, turns at random every few seconds, bounces off captured
// ground, and drops slowing trails (sludges) behind it. A royal slime can throw it across the
// field, during which it swells and flies over everything. All of it is SlimeControllerBase; this
// class is the kind the templates name and the one a royal slime can throw.
#pragma once

#include "enemies/SlimeControllerBase.h"

namespace plonk {

class SlimeEnemyController : public SlimeControllerBase {};

} // namespace plonk
