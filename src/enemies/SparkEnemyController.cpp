/*
 * Runs an enemy around the outline of the free area, from vertex to vertex. targetIndex names the
 * vertex ahead and is only meaningful together with the current polygon and clockwise, so a change
 * to either calls for findCurrentTargetIndex(). move() fetches the outline each frame and looks
 * for a target again when the index falls outside it. Apart from that, the spark reacts to the
 * start of a player's move, to hits and to captures. Its subscription to the global event lasts
 * from init() or respawn() until death or destruction.
 */
#include "enemies/SparkEnemyController.h"

#include <cmath>

#include "data/JsonRead.h"
#include "enemies/EnemyMotion.h"
#include "engine/Animator.h"
#include "engine/Random.h"
#include "geometry/EdgesUtils.h"
#include "playfield/GlobalGameEvents.h"
#include "playfield/MaskImage.h"

namespace plonk {
namespace {
const std::vector<engine::Vec2>& freePolygon(const MaskImage* mask) {
    // Static, so the reference returned when there is no mask stays valid after the call.
    static const std::vector<engine::Vec2> none;
    return mask ? mask->getUnfilledAreaEdges() : none;
}
} // namespace

// The subscribed callback holds this pointer, so it must not outlive the spark. A second call does
// nothing, because the handle is then 0.
SparkEnemyController::~SparkEnemyController() { stopListeningForMoveStart(); }

void SparkEnemyController::populateFromJSON(const nlohmann::json& json) {
    EnemyControllerBase::populateFromJSON(json);
    if (!json.is_object()) return;
    if (auto v = jsonMemberFloat(json, "speed")) speed = *v;
    if (const auto* v = jsonMember(json, "clockwise"); v && v->is_boolean()) clockwise = v->get<bool>();
}

void SparkEnemyController::findCurrentTargetIndex() {
    // A position on no edge gives (0, 0): the spark heads for vertex 0.
    engine::Vec2 ij = EdgesUtils::findEdgesForPointOnEdge(freePolygon(fieldMask()), rectPosition_);
    // The lookup returns the two vertex indices of the edge as a vector; the direction of travel
    // decides which of them lies ahead.
    targetIndex = static_cast<int>(clockwise ? ij.y : ij.x);
}

void SparkEnemyController::listenForMoveStart() {
    // A handle other than 0 means already subscribed; without this test, init() followed by
    // respawn() could register the callback twice.
    if (moveStartedHandle_) return;
    moveStartedHandle_ = GlobalGameEvents::onMoveStartedEvent.add([this](engine::Vec2 p) { onPlayerMoveStarted(p); });
}

void SparkEnemyController::stopListeningForMoveStart() {
    if (moveStartedHandle_) GlobalGameEvents::onMoveStartedEvent.remove(moveStartedHandle_);
    moveStartedHandle_ = 0;
}

void SparkEnemyController::init() {
    EnemyControllerBase::init();
    findCurrentTargetIndex();
    listenForMoveStart();
}

void SparkEnemyController::advanceTarget() {
    // Needs edges to be filled and targetIndex to lie within it, which move() checks before
    // calling.
    targetIndex = EdgesUtils::getNextIndex(edges, targetIndex, clockwise ? 1 : -1);
    targetPoint = edges[static_cast<size_t>(targetIndex)];
}

void SparkEnemyController::move() {
    edges = freePolygon(fieldMask());
    // The absolute value keeps the step usable as a distance when speed is negative.
    float step = std::fabs(enemyDeltaTime() * speed);
    // A capture can leave fewer vertices than targetIndex expects. The spark then stands for this
    // frame and picks a new target; with no outline at all it stays put.
    if (targetIndex < 0 || targetIndex >= static_cast<int>(edges.size())) {
        findCurrentTargetIndex();
        return;
    }
    targetPoint = edges[static_cast<size_t>(targetIndex)];
    float d = engine::Vec2::distance(rectPosition_, targetPoint);
    if (d < 0.1f) {
        setRectPosition(targetPoint);
        advanceTarget();
        return;
    }
    // With a step of 2 and 1.5 left, the spark lands on the corner and the remaining 0.5 is not
    // travelled.
    if (d <= step) {
        // The rest of the step is dropped: the spark pauses a frame's remainder at each corner.
        setRectPosition(targetPoint);
        advanceTarget();
    } else {
        setRectPosition(motion::moveTowards(rectPosition_, targetPoint, step));
    }
    zSort(0.0f);
}

bool SparkEnemyController::checkCollisionPlayer(const std::vector<engine::Vec2>& mGridEdges) {
    if (mGridEdges.empty()) return false;
    // Only the first point of the line is tested, so touching the line further along does not
    // count.
    return engine::Vec2::distance(rectPosition_, mGridEdges.front()) < getColliderRadius();
}

void SparkEnemyController::onPlayerMoveStarted(engine::Vec2 startCoords) {
    if (!shouldDetectUserMoveStart) return;
    const auto& polygon = freePolygon(fieldMask());
    float forward = EdgesUtils::calculateDistanceBetweenPointsOnEdge(polygon, rectPosition_, startCoords, true);
    float backward = EdgesUtils::calculateDistanceBetweenPointsOnEdge(polygon, rectPosition_, startCoords, false);
    // Equal ways go counter-clockwise.
    clockwise = forward < backward;
    // After a reversal the old target lies behind, so the vertex ahead must be looked up again.
    findCurrentTargetIndex();
}

void SparkEnemyController::handleEnemyHit() {
    isAttacking = true;
    engine::AnimationPlayer* player = animator_ ? animator_->player() : nullptr;
    if (!player || !player->hasAnimation("Attack")) {
        // Nothing to play, so nothing would ever end the attack: keep running.
        isAttacking = false;
        return;
    }
    // One handler serves repeated hits: a hit during an attack restarts the animation without
    // adding another.
    if (!attackCompletion_) {
        attackCompletion_ = player->addCompletionHandler([this](const engine::TrackEntry& e) {
            // The handler hears other animations end too, such as the looping "Move", so it
            // filters by name.
            if (e.name == "Attack") onAttackComplete();
        });
    }
    player->setAnimation(0, "Attack", false);
}

void SparkEnemyController::onAttackComplete() {
    if (engine::AnimationPlayer* player = animator_ ? animator_->player() : nullptr) {
        if (attackCompletion_) player->removeCompletionHandler(attackCompletion_);
        attackCompletion_ = 0;
        // A dead spark must not go back to "Move", which would replace whatever its death is
        // playing.
        if (alive && player->hasAnimation("Move")) player->setAnimation(0, "Move", true);
    }
    isAttacking = false;
}

void SparkEnemyController::handleGridChange() { findCurrentTargetIndex(); }

bool SparkEnemyController::checkEnemyShouldBeKilled(const std::vector<engine::Vec2>& filledChunk) {
    // Caught when it stands on the stretch of border the capture takes away, line ends included.
    int v = EdgesUtils::findNextVertexIndexForPointOnEdge(filledChunk, rectPosition_, speed < 0.0f);
    // This index belongs to filledChunk, not to the outline. For a spark that survives it is -1,
    // which makes move() look up a target again unless handleGridChange() has done so first.
    targetIndex = v;
    return v != -1;
}

void SparkEnemyController::handleDeath() {
    stopListeningForMoveStart();
    // Removed before the base class handles the death, so a late "Attack" completion cannot call
    // back into a dead spark.
    if (attackCompletion_ && animator_ && animator_->player()) animator_->player()->removeCompletionHandler(attackCompletion_);
    attackCompletion_ = 0;
    isAttacking = false;
    EnemyControllerBase::handleDeath();
}

void SparkEnemyController::respawn() {
    EnemyControllerBase::respawn();
    // handleDeath() ended the subscription, so a revived spark has to subscribe again.
    listenForMoveStart();
    const auto& polygon = freePolygon(fieldMask());
    if (!polygon.empty())
        setRectPosition(polygon[static_cast<size_t>(random().range(0, static_cast<int>(polygon.size())))]);
    // Comes after the placement, because the target is looked up from the current position.
    findCurrentTargetIndex();
}

void SparkEnemyController::onDestroy() {
    stopListeningForMoveStart();
    EnemyControllerBase::onDestroy();
}

} // namespace plonk
