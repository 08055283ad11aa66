/*
 * Holds plain pointers to the enemies of a field and frees none of them, so forget has to run for
 * an enemy before its pointer goes stale. The frame, sweep and catch-all walks read the list's
 * size afresh at each step, because the calls they make into an enemy can change the list under
 * them. A sweep only reports what it caught; the lists and tallies change in recordCatch. The
 * block and boss lookups replace their earlier finds with what the scene holds now.
 */
#include "playfield/EnemyRoster.h"

#include <algorithm>

#include "engine/Scene.h"
#include "playfield/BlockObstacleController.h"
#include "playfield/EnemyControllerBase.h"

namespace plonk {

void EnemyRoster::remove(size_t index) {
    if (index < enemies.size()) enemies.erase(enemies.begin() + static_cast<long>(index));
}

void EnemyRoster::remove(EnemyControllerBase* enemy) {
    auto it = std::find(enemies.begin(), enemies.end(), enemy);
    if (it != enemies.end()) enemies.erase(it);
}

void EnemyRoster::forget(EnemyControllerBase* enemy) {
    remove(enemy);
    // An enemy that is no block casts to null, which matches nothing here, as collectBlocks stores
    // no null.
    std::erase(blockObstacles, static_cast<BlockObstacleController*>(dynamic_cast<BlockObstacleController*>(enemy)));
    if (currentBoss == enemy) currentBoss = nullptr;
}

void EnemyRoster::moveAll() {
    for (size_t i = enemies.size(); i-- > 0;) {
        // One move can take several enemies off: if the enemy at 4 of five removes three, two are
        // left, and 3 and 2 are passed over.
        if (i >= enemies.size()) continue;
        EnemyControllerBase* e = enemies[i];
        if (!e) continue;
        if (e->alive) {
            if (e->canMove()) e->move();
        } else if (e->shouldRespawn) {
            e->onRespawnLoading();
        }
    }
}

std::vector<EnemyControllerBase*> EnemyRoster::touching(const std::vector<engine::Vec2>& line) const {
    std::vector<EnemyControllerBase*> hit;
    for (EnemyControllerBase* e : enemies)
        if (e && e->alive && e->checkCollisionPlayer(line)) hit.push_back(e);
    return hit;
}

// An empty roster counts as all caught.
bool EnemyRoster::allCaughtForLevelComplete() const {
    for (const EnemyControllerBase* e : enemies)
        if (e && e->alive && !e->ignoreForLevelCompleteCheck) return false;
    return true;
}

void EnemyRoster::sweep(const std::vector<engine::Vec2>& chunk, const std::function<void(EnemyControllerBase*)>& onCaught) {
    for (size_t i = enemies.size(); i-- > 0;) {
        if (i >= enemies.size()) continue;
        EnemyControllerBase* e = enemies[i];
        if (!e || !e->alive) continue;
        // An enemy inside the chunk that cannot be killed is told of the grid change like those
        // outside it.
        if (e->canBeKilled && e->checkEnemyShouldBeKilled(chunk)) onCaught(e);
        else e->handleGridChange();
    }
}

void EnemyRoster::recordCatch(EnemyControllerBase& e) {
    if (!e.shouldRespawn) remove(&e);
    // The enemy must outlive handleDeath, as its fields are read afterwards.
    e.handleDeath();
    if (!e.ignoreForLevelCompleteTracker) ++enemiesCollectedTracker[e.enemyID];
    ++enemiesKilledCounter;
}

void EnemyRoster::catchAll() {
    for (size_t i = enemies.size(); i-- > 0;) {
        if (i >= enemies.size()) continue;
        EnemyControllerBase* e = enemies[i];
        if (!e || !e->alive) continue;
        // Removed before handleDeath, while i still points at this enemy; unlike in recordCatch,
        // one that respawns leaves too.
        remove(i);
        e->handleDeath();
        if (!e->ignoreForLevelCompleteTracker) ++enemiesCollectedTracker[e->enemyID];
    }
}

void EnemyRoster::collectBlocks(const engine::Scene& scene) {
    blockObstacles.clear();
    std::vector<engine::Node*> nodes;
    scene.findAllWithTag("BlockObstacle", nodes);
    for (engine::Node* n : nodes)
        if (auto* e = n->getComponent<BlockObstacleController>()) blockObstacles.push_back(e);
}

void EnemyRoster::findBoss(const engine::Scene& scene) {
    currentBoss = nullptr;
    if (engine::Node* n = scene.findWithTag("Boss")) currentBoss = n->getComponent<BossEnemyController>();
}

} // namespace plonk
