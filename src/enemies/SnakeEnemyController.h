// The snake boss: its head steers smoothly from waypoint to waypoint, slowing in the turns, and
// drags a chain of body pieces. The head and every piece hurt the line. It never turns back at
// walls: its waypoints alone keep it in the field.
#pragma once

#include <vector>

#include "enemies/BossCues.h"

namespace plonk {

/// One piece of the snake's body: it trails the piece in front of it (or the head).
class SnakeBodyEnemyController : public EnemyControllerBase {
public:
    /// Longest gap to the piece in front, game-area units.
    float followDistance = 60.0f;

    /// Pulls the piece to within followDistance of the leader and turns it to face it.
    void follow(engine::Vec2 leader);
};

class SnakeEnemyController : public CuedBossController {
public:
    /// A waypoint closer than this is reached, game-area units.
    static constexpr float WAYPOINT_REACHED_DISTANCE = 100.0f;

    /// Units per second at full stride (less in turns).
    float speed = 100.0f;
    /// The waypoints, game-area space (at least one).
    std::vector<engine::Vec2> targetPoints;
    engine::Vec2 targetPoint;
    engine::Vec2 movementDirection;
    engine::Vec2 lastMovementDirection;
    engine::Vec2 targetMovementDirection;
    int currentIndex = 0;
    /// Seconds since the last waypoint; the turn toward the new one takes one second.
    float lerpCounter = 0.0f;
    /// Name of the template's child that holds the body pieces.
    std::string bodyContainer = "body";
    std::vector<SnakeBodyEnemyController*> bodyPieces;

    void init() override;
    void move() override;
    void populateFromJSON(const nlohmann::json& json) override;
    bool checkCollisionPlayer(const std::vector<engine::Vec2>& mGridEdges) override;
    void handleDeath() override;
};

} // namespace plonk
