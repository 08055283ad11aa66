// The play-field controller, part 2: enemy contact with the line and the character's fixed-tick
// walk along the border and into the field.
#include "playfield/GameAreaManager.h"

#include "playfield/BlockObstacleController.h"
#include "engine/Trace.h"
#include "geometry/EdgesUtils.h"
#include "playfield/GameAreaManagerSupport.h"
#include "playfield/GlobalGameEvents.h"
#include "playfield/HurtOverlay.h"
#include "playfield/MaskImage.h"
#include "playfield/PlayerLineController.h"
#include "playfield/Shaker.h"

namespace plonk {

using engine::Vec2;
using namespace field_support;

std::vector<EnemyControllerBase*> GameAreaManager::checkCollisionEnemies() { return roster.touching(linePoints); }

// Handles contact by kind: an enemy that stops the player is passed over, a slowing one changes
// the walking speed, and a damaging one cancels the line. The enemies come as a separate list, so
// cancelMove can empty linePoints inside the loop without disturbing it.
void GameAreaManager::checkEnemyContact() {
    for (EnemyControllerBase* e : checkCollisionEnemies()) {
        if (e->shouldStopPlayer) continue;
        if (e->shouldSlowDownPlayer) {
            // A slowing enemy never damages; it cannot slow again within a second of the last.
            if (!isSlowedDown && slowdownTimer > 1.0f) {
                // Factor and duration are kept on the field, so updatePlayerLine can apply the
                // slow-down after the contact itself has ended.
                playerUpdateTickSlowdownFactor = e->slowdownFactor;
                currentPlayerUpdateTickSlowdownDuration = e->slowdownDuration;
                isSlowedDown = true;
                slowdownTimer = 0.0f;
                engine::Trace::emit("enemy_hit_line", {{"id", e->enemyID}, {"effect", "slow"}});
                e->handleEnemyHit();
            }
            continue;
        }
        if (!e->shouldDamagePlayerWhenHit) continue;
        // cancelMove leaves isMoving and the swipe direction alone, so both are reset here;
        // otherwise the character would walk on after the hit. A slow-down in progress ends as
        // well.
        isValidTouch = hasStartedDrawing = isMoving = isSlowedDown = false;
        currentSwipeDir = SwipeControl::SD_TOUCH;
        slowdownTimer = 0.0f;
        playerUpdateTickSlowdownFactor = 0.0f;
        if (Shaker::ins) Shaker::ins->Shake(50.0f, 10.0f, 0.3f, 0.0f);
        cancelMove(true);
        engine::Trace::emit("enemy_hit_line", {{"id", e->enemyID}, {"effect", "damage"}});
        traceCancel("enemy");
        if (playerLine) playerLine->onEnemyHit();
        e->handleEnemyHit();
        // The line is lost on any damaging contact, but a life, the sound and the overlay depend
        // on this separate flag.
        if (e->shouldReducePlayerLife) {
            if (LevelFlow* flow = world.levelFlow()) flow->loseLife();
            playEffect(TAKE_DAMAGE_SFX_ID);
            if (hurtOverlay) hurtOverlay->show();
        }
    }
}

// Collects frame time and spends it in whole ticks, one cell step per tick, so the speed does not
// depend on the frame rate. With a tick of 0.09 s, a frame of 0.2 s gives two steps and leaves
// 0.02 s for the next one.
void GameAreaManager::updatePlayerLine(float deltaTime) {
    playerUpdateTimer += deltaTime;
    float tick = playerUpdateTick;
    if (isSlowedDown && playerUpdateTickSlowdownFactor != 0.0f) {
        if (playerUpdateTickSlowdownFactor < 1.0f) {
            // The tick grows as the factor nears 1: with a tick of 0.09 s, a factor of 0.5 gives
            // 0.18 s, half the speed.
            tick = tick / (1.0f - playerUpdateTickSlowdownFactor);
        } else {
            // A factor of 1 or more freezes the character until the slow-down ends.
            playerUpdateTimer = 0.0f;
            updatePlayerCursorAnimation();
            return;
        }
    }
    if (tick < 100.0f) {
        int stepsThisFrame = 0;
        while (playerUpdateTimer >= tick) {
            // The cap also ends the loop for a tick of zero, which would never use up the timer.
            if (++stepsThisFrame > MAX_STEPS_PER_FRAME) {
                playerUpdateTimer = 0.0f;
                break;
            }
            playerUpdateTimer -= tick;
            // Both flags set means a line is being walked, both clear means a walk along the
            // border. With only one set, the tick is used up without a step.
            if (isMoving && hasStartedDrawing) {
                if (!linePoints.empty()) {
                    // Blocks are tested against the cell ahead, before the step is taken, so a
                    // block that stops the line does so before the tip enters it.
                    Vec2 next = getNextMovementPosition(linePoints.back());
                    for (BlockObstacleController* block : blockObstacles) {
                        if (!block || !block->alive || !block->checkCollisionWithPlayerTip(next)) continue;
                        if (!block->shouldRejectPlayerLine) {
                            // The line and both flags are kept, so the character waits at the
                            // block with its line open and a new swipe carries on from there.
                            currentSwipeDir = SwipeControl::SD_TOUCH;
                            updatePlayerCursorAnimation();
                            return;
                        }
                        // A rejecting block turns the line back; the next step lands on the
                        // previous point and the self-crossing rule shortens the line.
                        currentSwipeDir = getOppositeSwipeDir(currentSwipeDir);
                    }
                }
                updatePlayerMovingDrawing();
            } else if (!isMoving && !hasStartedDrawing) {
                updatePlayerNotMovingNotDrawing();
            }
        }
    }
    updatePlayerCursorAnimation();
}

// Up is the positive y direction. SD_TOUCH, the state of no movement, gives back the same point.
Vec2 GameAreaManager::getNextMovementPosition(Vec2 p) const {
    float cs = static_cast<float>(gridCellSize);
    switch (currentSwipeDir) {
    case SwipeControl::SD_UP: return {p.x, p.y + cs};
    case SwipeControl::SD_DOWN: return {p.x, p.y - cs};
    case SwipeControl::SD_LEFT: return {p.x - cs, p.y};
    case SwipeControl::SD_RIGHT: return {p.x + cs, p.y};
    default: return p;
    }
}

GameAreaManager::SWIPE_DIRECTION GameAreaManager::getOppositeSwipeDir(SWIPE_DIRECTION dir) {
    switch (dir) {
    case SwipeControl::SD_UP: return SwipeControl::SD_DOWN;
    case SwipeControl::SD_DOWN: return SwipeControl::SD_UP;
    case SwipeControl::SD_LEFT: return SwipeControl::SD_RIGHT;
    case SwipeControl::SD_RIGHT: return SwipeControl::SD_LEFT;
    default: return SwipeControl::SD_TOUCH;
    }
}

// Only records the direction; the step itself is taken by a later tick in updatePlayerLine. While
// the tutorial waits for a swipe up, every other direction is ignored, SD_TOUCH included.
void GameAreaManager::onSwipe(SWIPE_DIRECTION direction, int) {
    if (levelPaused() || tutorials.holdsCharacter()) return;
    if (tutorials.waitsForSwipeUp()) {
        if (direction != SwipeControl::SD_UP) return;
        tutorials.passSwipeBoxes();
    } else if (direction == SwipeControl::SD_TOUCH) {
        currentSwipeDir = SwipeControl::SD_TOUCH;
        return;
    }
    // Repeating the current direction plays no sound and leaves the frame counter alone, so it
    // does not reopen the short period in which a line may start.
    if (direction == currentSwipeDir) return;
    currentSwipeDir = direction;
    framesSinceLastDirectionChange = 0;
    // More than one point means a line is already under way, so the swipe is a turn rather than a
    // first step.
    playEffect(linePoints.size() > 1 ? CHANGE_DIRECTION_SFX_ID : START_MOVE_SFX_ID);
}

// Takes one step from the character's border position: along the border, into the free area as the
// start of a line, or to a stop.
void GameAreaManager::updatePlayerNotMovingNotDrawing() {
    if (currentSwipeDir == SwipeControl::SD_TOUCH || !world.mask || !playerLine) return;
    Vec2 cur = playerLine->getStartPointPos();
    Vec2 next = getNextMovementPosition(cur);
    bool onOuter = world.mask->isGamePointOnEdgeGameArea(next);
    bool onBorder = onOuter || world.mask->isGamePointOnEdgeFilledArea(next);
    bool inFree = world.mask->isGamePointInsideUnfilledArea(next);
    auto stop = [this] {
        isMoving = hasStartedDrawing = false;
        currentSwipeDir = SwipeControl::SD_TOUCH;
    };
    // The outer edge can be walked only where the free area still reaches it, while the edge of a
    // filled area needs no such test. The point must then also be found on the outline of the free
    // area, or the character stops.
    if (onBorder && (inFree || !onOuter)) {
        if (EdgesUtils::findNextVertexIndexForPointOnEdge(world.mask->getUnfilledAreaEdges(), next, false) != -1) {
            playerLine->setStartPointPos(next, false);
            return;
        }
        stop();
        return;
    }
    if (world.mask->isGamePointInsideGameArea(next) && !world.mask->isGamePointInsideFilledArea(next)) {
        if (!inFree) return;
        // updatePlayerLine tests blocks only while a line is being drawn, so the first step needs
        // its own test. Here a rejecting block stops the character just like any other.
        for (BlockObstacleController* block : blockObstacles) {
            if (block && block->alive && block->checkCollisionWithPlayerTip(next)) {
                currentSwipeDir = SwipeControl::SD_TOUCH;
                return;
            }
        }
        // A line starts only within two frames of the swipe that points into the free area, so a
        // character walking along the border stops at an opening instead of turning into it.
        if (framesSinceLastDirectionChange > 2) {
            currentSwipeDir = SwipeControl::SD_TOUCH;
            return;
        }
        // Setting both flags sends the next tick to updatePlayerMovingDrawing. The line opens with
        // two points, the border point and the first free cell, and the start event reports the
        // border point.
        isMoving = hasStartedDrawing = true;
        linePoints.push_back(cur);
        linePoints.push_back(next);
        lineTip = next;
        playerLine->setPoints(linePoints);
        GlobalGameEvents::DispatchOnMoveStarted(cur);
        engine::Trace::emit("move_started", {{"x", cur.x}, {"y", cur.y}});
        return;
    }
    stop();
}

// Extends the line by one cell. The border is tested first, so a point that counts as both border
// and blocked closes the line.
void GameAreaManager::updatePlayerMovingDrawing() {
    if (currentSwipeDir == SwipeControl::SD_TOUCH || linePoints.empty() || !world.mask) return;
    Vec2 next = getNextMovementPosition(linePoints.back());
    bool onBorder = world.mask->isGamePointOnEdgeGameArea(next) || world.mask->isGamePointOnEdgeFilledArea(next);
    bool blocked = !world.mask->isGamePointInsideGameArea(next) || world.mask->isGamePointInsideFilledArea(next);
    bool inFree = world.mask->isGamePointInsideUnfilledArea(next);
    if (onBorder) {
        if (playerLine) playerLine->setStartPointPos(next, true);
        // The closing border point has to be in the line before finaliseDrawing runs. Flags and
        // direction are cleared afterwards, so the character rests until the next swipe.
        linePoints.push_back(next);
        finaliseDrawing();
        isMoving = hasStartedDrawing = false;
        currentSwipeDir = SwipeControl::SD_TOUCH;
        if (playerLine) playerLine->setPoints(linePoints);
    } else if (blocked) {
        isMoving = hasStartedDrawing = false;
    } else if (inFree) {
        linePoints.push_back(next);
        lineTip = next;
        if (playerLine) playerLine->setPoints(linePoints);
        // This is also how walking back shortens the line: from A, B, C a step back gives A, B, C,
        // B, which is cut to A, B.
        if (checkCollidePointsBased()) {
            linePoints = cutLineUntilPoint(linePoints);
            lineTip = linePoints.back();
            if (playerLine) playerLine->setPoints(linePoints);
            updateMoveDirection();
        }
    }
}

// Compares only the newest point with the earlier ones, so it has to run after each extension. The
// point just before the newest is left out, and coordinates must match exactly.
bool GameAreaManager::checkCollidePointsBased() const {
    size_t n = linePoints.size();
    if (n <= 2) return false;
    for (size_t i = 0; i + 2 < n; ++i)
        if (linePoints[i] == linePoints[n - 1]) return true;
    return false;
}

// Keeps the line up to and including the first point that occurs twice; without a repeat it comes
// back whole. A line with points never becomes empty, which lets callers use back() on the result.
std::vector<Vec2> GameAreaManager::cutLineUntilPoint(const std::vector<Vec2>& line) {
    for (size_t i = 0; i < line.size(); ++i)
        for (size_t j = 0; j < line.size(); ++j)
            if (j != i && line[j] == line[i]) return std::vector<Vec2>(line.begin(), line.begin() + static_cast<long>(i) + 1);
    return line;
}

// Reads the direction from the last two points: equal x means vertical, anything else horizontal.
// Fewer than two points give None, which switches off the drift tolerance in getNewPoints.
void GameAreaManager::updateMoveDirection() {
    if (linePoints.size() < 2) currentMoveDirection = MoveDirection::None;
    else if (linePoints[linePoints.size() - 1].x == linePoints[linePoints.size() - 2].x) currentMoveDirection = MoveDirection::Vertical;
    else currentMoveDirection = MoveDirection::Horizontal;
}

void GameAreaManager::updatePlayerCursorAnimation() {
    if (!playerLine) return;
    CursorAnimState state = CursorAnimState::Idle;
    // A character walking along the border has no line, so it shows Idle even while it moves.
    if (currentSwipeDir != SwipeControl::SD_TOUCH && hasStartedDrawing)
        state = isSlowedDown ? CursorAnimState::Scared : CursorAnimState::Moving;
    playerLine->updateCursorAnimation(state, currentSwipeDir);
}

// Discards the line and its flags but not isMoving or currentSwipeDir; a caller that wants the
// character to stand still must clear those itself, as abandonMove does.
void GameAreaManager::cancelMove(bool shouldRollback) {
    linePoints.clear();
    if (playerLine) {
        if (shouldRollback) playerLine->onTouchReleased();
        else playerLine->disappearImmediate();
    }
    isValidTouch = hasStartedDrawing = false;
    currentMoveDirection = MoveDirection::None;
}

void GameAreaManager::abandonMove(const char* reason) {
    if (hasStartedDrawing) {
        cancelMove(true);
        traceCancel(reason);
    }
    // Runs without a line too, so a character walking along the border is also stopped.
    isValidTouch = hasStartedDrawing = isMoving = false;
    currentSwipeDir = SwipeControl::SD_TOUCH;
}

void GameAreaManager::moveEnemies() { roster.moveAll(); }

} // namespace plonk
