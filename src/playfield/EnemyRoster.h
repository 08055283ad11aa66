// The enemies of a level's field: who stands on it, the blocks that wall the line, the boss, and
// what has been caught. The play field adds what it spawns and asks the roster to move, test and
// sweep them; an enemy leaves every list when it is freed.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Scene;
}

namespace plonk {

class BlockObstacleController;
class BossEnemyController;
class EnemyControllerBase;

class EnemyRoster {
public:
    std::vector<EnemyControllerBase*> enemies;
    /// The blocks found at level start: they stop the line and wall the walkers.
    std::vector<BlockObstacleController*> blockObstacles;
    BossEnemyController* currentBoss = nullptr;
    /// Catches of this level, and per enemy id those the summaries show.
    int enemiesKilledCounter = 0;
    std::map<std::string, int> enemiesCollectedTracker;

    void add(EnemyControllerBase& e) { enemies.push_back(&e); }
    void remove(size_t index);
    void remove(EnemyControllerBase* enemy);
    /// Drops a freed enemy from every list.
    void forget(EnemyControllerBase* enemy);

    /// One frame of every enemy: the living move, the dead that respawn count down. Backwards by
    /// index, since enemies may leave or join as they move (those that join wait a frame).
    void moveAll();
    /// The living enemies touching the line (its grid points, start to tip).
    std::vector<EnemyControllerBase*> touching(const std::vector<engine::Vec2>& line) const;
    /// True when no living enemy that counts for the win is left.
    bool allCaughtForLevelComplete() const;
    /// After a capture of `chunk`: each living enemy it catches goes to `onCaught`, every other one
    /// is told of the change. Backwards by index, as enemies leave while they are caught.
    void sweep(const std::vector<engine::Vec2>& chunk, const std::function<void(EnemyControllerBase*)>& onCaught);
    /// The bookkeeping of one catch: off the roster unless it respawns, its death, the summary
    /// tracker and the counter.
    void recordCatch(EnemyControllerBase& e);
    /// Every living enemy caught at once (a beaten boss): off the roster, their deaths, the tracker;
    /// not counted as catches.
    void catchAll();
    /// Finds the blocks (tagged "BlockObstacle") and the boss (tagged "Boss") of the scene.
    void collectBlocks(const engine::Scene& scene);
    void findBoss(const engine::Scene& scene);
};

} // namespace plonk
