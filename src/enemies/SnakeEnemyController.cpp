#include "enemies/SnakeEnemyController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/JsonRead.h"
#include "engine/Animator.h"
#include "engine/Random.h"
#include "engine/Trace.h"
#include "playfield/LevelFlow.h"
#include "playfield/GameAreaManager.h"

namespace plonk {

namespace {
constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;

engine::Vec2 unitTowards(engine::Vec2 from, engine::Vec2 to) {
    engine::Vec2 d{to.x - from.x, to.y - from.y};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0.0f) return {0.0f, 0.0f};
    return {d.x / len, d.y / len};
}

// The art of heads and pieces faces -x, so heading h draws at h - 180 degrees.
float facing(engine::Vec2 direction) { return std::atan2(direction.y, direction.x) * RAD_TO_DEG - 180.0f; }

// The node that carries the visual (turned instead of the enemy's own node, so that the rotation
// never reaches the pieces while they still hang under the head).
engine::Node& visualNode(EnemyControllerBase& e) { return e.animator() ? e.animator()->node() : e.node(); }
} // namespace

void SnakeBodyEnemyController::follow(engine::Vec2 leader) {
    engine::Vec2 p = rectPosition_;
    engine::Vec2 d{leader.x - p.x, leader.y - p.y};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len > followDistance) {
        float k = (len - followDistance) / len;
        p = {p.x + d.x * k, p.y + d.y * k};
    }
    setRectPosition(p);
    if (len > 0.0f) visualNode(*this).transform().rotation = facing(d);
    zSort(0.0f);
}

void SnakeEnemyController::populateFromJSON(const nlohmann::json& json) {
    CuedBossController::populateFromJSON(json);
    if (auto v = jsonMemberFloat(json, "speed")) speed = *v;
}

void SnakeEnemyController::init() {
    CuedBossController::init();
    cues_.attach(animator_);
    cues_.playLoop("Move");
    bodyPieces.clear();
    if (engine::Node* holder = node().findChild(bodyContainer)) holder->getComponentsInChildren(bodyPieces);
    currentIndex = 0;
    targetPoint = targetPoints.empty() ? rectPosition_ : targetPoints[0];
    cues_.linkHit([this](float damage, float hpLeft) { onHit(damage, hpLeft); });
    cues_.linkDefeated([this] { onDefeated(); });
    movementDirection = lastMovementDirection = targetMovementDirection = unitTowards(rectPosition_, targetPoint);

    // The pieces leave the head for its container, so they keep their own depth and are not
    // turned with the head; they start in a line behind it.
    engine::Node* container = node().parent();
    engine::Vec2 back{-movementDirection.x, -movementDirection.y};
    if (back.x == 0.0f && back.y == 0.0f) back = {1.0f, 0.0f};
    engine::Vec2 at = rectPosition_;
    for (SnakeBodyEnemyController* piece : bodyPieces) {
        if (container) piece->node().setParent(*container);
        piece->layout = layout;
        at = {at.x + back.x * piece->followDistance, at.y + back.y * piece->followDistance};
        piece->setRectPosition(at);
        piece->init();
        if (piece->animator() && piece->animator()->player() && piece->animator()->player()->hasAnimation("Move"))
            piece->animator()->player()->setAnimation(0, "Move", true);
    }
}

void SnakeEnemyController::move() {
    float dt = enemyDeltaTime();
    engine::Vec2 p = rectPosition_;
    engine::Vec2 next{p.x + movementDirection.x * speed * dt, p.y + movementDirection.y * speed * dt};

    // The blend is not normalised: halfway through a sharp turn the direction is short, so the
    // snake slows down in its turns.
    lerpCounter += dt;
    targetMovementDirection = unitTowards(p, targetPoint);
    float t = std::clamp(lerpCounter, 0.0f, 1.0f);
    movementDirection = {lastMovementDirection.x + (targetMovementDirection.x - lastMovementDirection.x) * t,
                         lastMovementDirection.y + (targetMovementDirection.y - lastMovementDirection.y) * t};
    if (movementDirection.x != 0.0f || movementDirection.y != 0.0f) visualNode(*this).transform().rotation = facing(movementDirection);

    setRectPosition(next);
    zSort(0.0f);
    engine::Vec2 leader = next;
    for (SnakeBodyEnemyController* piece : bodyPieces) {
        piece->layout = layout; // the play field places the head after init
        piece->follow(leader);
        leader = piece->getRectPosition();
    }

    if (engine::Vec2::distance(next, targetPoint) < WAYPOINT_REACHED_DISTANCE && !targetPoints.empty()) {
        lerpCounter = 0.0f;
        // Any waypoint, the one just reached included: the snake may loop back to it.
        currentIndex = random().range(0, static_cast<int>(targetPoints.size()));
        targetPoint = targetPoints[static_cast<size_t>(currentIndex)];
        lastMovementDirection = movementDirection;
        engine::Trace::emit("boss_phase", {{"boss", enemyID}, {"phase", "waypoint"}, {"index", currentIndex}});
    }
}

bool SnakeEnemyController::checkCollisionPlayer(const std::vector<engine::Vec2>& mGridEdges) {
    if (EnemyControllerBase::checkCollisionPlayer(mGridEdges)) return true;
    for (SnakeBodyEnemyController* piece : bodyPieces)
        if (piece->checkCollisionPlayer(mGridEdges)) return true;
    return false;
}

void SnakeEnemyController::handleDeath() {
    cues_.unlinkAll();
    CuedBossController::handleDeath();
    // The pieces live beside the head in the container, so they must be told to go as well.
    for (SnakeBodyEnemyController* piece : bodyPieces) piece->handleDeath();
}

} // namespace plonk
