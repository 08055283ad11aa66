// Rock blocks: they stop the player's line (or turn it back, when they reject it) and serve as
// walls for enemies. Tagged "BlockObstacle" so the play field collects them at level start.
#pragma once

#include "playfield/SquareObstacleController.h"

namespace plonk {

class BlockObstacleController : public SquareObstacleController {};

} // namespace plonk
