// The spark: runs along the border of the free area, vertex to vertex. When the player leaves
// the border it can turn toward the line's start by the shorter way round and hurts the player
// only by touching that start point. It is caught when a capture takes the stretch of border it
// stands on.
#pragma once

#include <vector>

#include "playfield/EnemyControllerBase.h"

namespace plonk {

class SparkEnemyController : public EnemyControllerBase {
public:
    /// Turns toward the start of each new line.
    bool shouldDetectUserMoveStart = false;
    /// Units per second along the border.
    float speed = 1000.0f;
    /// The free polygon as read this frame.
    std::vector<engine::Vec2> edges;
    /// Runs toward increasing vertex indices, which is clockwise on the free polygon.
    bool clockwise = true;
    int targetIndex = 0;
    engine::Vec2 targetPoint;
    /// Stands still while it plays its attack.
    bool isAttacking = false;

    ~SparkEnemyController() override;

    void init() override;
    void move() override;
    void populateFromJSON(const nlohmann::json& json) override;
    bool canMove() const override { return !isAttacking && EnemyControllerBase::canMove(); }
    /// Only the line's start point counts.
    bool checkCollisionPlayer(const std::vector<engine::Vec2>& mGridEdges) override;
    void handleEnemyHit() override;
    void handleGridChange() override;
    bool checkEnemyShouldBeKilled(const std::vector<engine::Vec2>& filledChunk) override;
    void handleDeath() override;
    void respawn() override;
    void onDestroy() override;

    void findCurrentTargetIndex();
    void onPlayerMoveStarted(engine::Vec2 startCoords);

private:
    void listenForMoveStart();
    void stopListeningForMoveStart();
    void advanceTarget();
    void onAttackComplete();

    engine::EventHandle moveStartedHandle_ = 0;
    engine::EventHandle attackCompletion_ = 0;
};

} // namespace plonk
