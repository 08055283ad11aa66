// Spikes: standing hazards that hurt the line's tip inside their square. Unlike blocks they are
// no wall for enemies and never stop the line.
#pragma once

#include "playfield/SquareObstacleController.h"

namespace plonk {

class SpikeObstacleController : public SquareObstacleController {};

} // namespace plonk
