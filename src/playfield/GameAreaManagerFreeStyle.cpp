// The play-field controller, part 3: free-style drawing with the finger.
#include "playfield/GameAreaManager.h"

#include <cmath>

#include "engine/Trace.h"
#include "playfield/GameAreaManagerSupport.h"
#include "playfield/GlobalGameEvents.h"
#include "playfield/MaskImage.h"
#include "playfield/PlayerLineController.h"
#include "playfield/TouchStatusMarker.h"

namespace plonk {

using engine::Vec2;
using namespace field_support;

// ---------------------------------------------------------------------------------------------
// Free-style drawing

bool GameAreaManager::isValidTouchStartPoint(Vec2 p) const {
    if (!world.mask) return false;
    // A press outside the game area is accepted as well as one on filled ground, because the drag
    // can still meet the border from either side. What is refused is a press inside the game area
    // that the mask does not count as filled.
    if (!world.mask->isGamePointInsideGameArea(p)) return true;
    return world.mask->isGamePointInsideFilledArea(p);
}

// Only decides whether the press may lead to a line and drops any earlier one; no point is stored
// here. The first point comes from onTouchDrag, so a press and release without a drag leaves
// linePoints empty.
void GameAreaManager::onTouchStart(int, Vec2 vPos) {
    Vec2 p = snap(touchToGameArea(vPos));
    hasStartedDrawing = false;
    linePoints.clear();
    if (playerLine) playerLine->clearLine();
    isValidTouch = isValidTouchStartPoint(p);
    if (touchStatusMarker) touchStatusMarker->show(isValidTouch, p);
}

// Works in three stages: a refused touch is tested again, an accepted one waits for the border to
// supply the first point, and from then on a finger that has left lineTip extends, restarts,
// closes or cancels the line.
void GameAreaManager::onTouchDrag(int, Vec2 vPos) {
    if (!world.mask) return;
    Vec2 p = touchToGameArea(vPos);
    if (!isValidTouch) {
        Vec2 q = snap(p);
        // A refused press becomes valid when the finger reaches a permitted point. This event only
        // changes the flag; the line can begin with the next drag event at the earliest.
        isValidTouch = isValidTouchStartPoint(q);
        currentMoveDirection = MoveDirection::None;
        if (touchStatusMarker) touchStatusMarker->show(isValidTouch, q);
        return;
    }
    Vec2 v = snap(p);
    if (!hasStartedDrawing) {
        if (world.mask->isGamePointOnEdgeGameArea(v) || world.mask->isGamePointOnEdgeFilledArea(v)) {
            // The line now holds just its border point and is not yet announced. The start event
            // and startLine wait for the first Normal result, which recognises this state by a
            // size of 1.
            linePoints.push_back(v);
            hasStartedDrawing = true;
            lineTip = v;
            currentMoveDirection = MoveDirection::None;
            if (touchStatusMarker) touchStatusMarker->hide();
        } else if (world.mask->isGamePointInsideUnfilledArea(v)) {
            // The finger jumped past the border: start from the nearest border point.
            Vec2 s = world.mask->getClosestEdgePosFromFilledPos(v);
            linePoints.push_back(s);
            hasStartedDrawing = true;
            // getNewPoints walks from lineTip, so the border point has to be stored there before
            // the call.
            lineTip = s;
            MovePointsInterpolationResult r = getNewPoints(v);
            linePoints.insert(linePoints.end(), r.pointsToAdd.begin(), r.pointsToAdd.end());
            lineTip = linePoints.back();
            if (playerLine) playerLine->setPoints(linePoints);
            playEffect(DRAW_LINE_SFX_ID);
            GlobalGameEvents::DispatchOnMoveStarted(s);
            engine::Trace::emit("move_started", {{"x", s.x}, {"y", s.y}});
            if (playerLine) playerLine->startLine();
            updateMoveDirection();
            if (touchStatusMarker) touchStatusMarker->hide();
        } else if (touchStatusMarker) {
            touchStatusMarker->show(true, v);
        }
    } else if (!(v == lineTip)) {
        MovePointsInterpolationResult r = getNewPoints(v);
        switch (r.resultType) {
        case ResultType::Normal:
            if (linePoints.size() == 1) {
                playEffect(DRAW_LINE_SFX_ID);
                if (playerLine) playerLine->startLine();
                GlobalGameEvents::DispatchOnMoveStarted(linePoints.front());
                engine::Trace::emit("move_started", {{"x", linePoints.front().x}, {"y", linePoints.front().y}});
            }
            linePoints.insert(linePoints.end(), r.pointsToAdd.begin(), r.pointsToAdd.end());
            if (!linePoints.empty()) lineTip = linePoints.back();
            if (playerLine) playerLine->setPoints(linePoints);
            updateMoveDirection();
            // A finger that returns to an earlier cell leaves a loop, which is cut off: A, B, C,
            // D, B becomes A, B. The tip and direction have to follow, because the next
            // getNewPoints call depends on both.
            if (checkCollidePointsBased()) {
                linePoints = cutLineUntilPoint(linePoints);
                lineTip = linePoints.back();
                if (playerLine) playerLine->setPoints(linePoints);
                updateMoveDirection();
            }
            return;
        case ResultType::Outside:
            // This clears isValidTouch too, so the same finger has to reach a permitted point
            // again before it can draw.
            cancelMove(true);
            traceCancel("outside");
            break;
        case ResultType::Edge:
            // The count is taken before the new points are added, so this covers a line with at
            // most one point beyond its start.
            if (linePoints.size() <= 2) {
                // Sliding along the border: restart from the border point reached.
                Vec2 e = r.pointsToAdd.empty() ? v : r.pointsToAdd.back();
                // cancelMove empties linePoints and clears both flags, so the new start point and
                // the flags must be set after it. The finger can then go on drawing without being
                // lifted.
                cancelMove(true);
                linePoints = {e};
                lineTip = e;
                if (playerLine) playerLine->setPoints(linePoints);
                isValidTouch = hasStartedDrawing = true;
                currentMoveDirection = MoveDirection::None;
                return;
            }
            // The added points end with the border point itself, and they must be in linePoints
            // before finaliseDrawing runs, or the line would stop short of the border.
            linePoints.insert(linePoints.end(), r.pointsToAdd.begin(), r.pointsToAdd.end());
            lineTip = linePoints.back();
            if (playerLine) {
                playerLine->setPoints(linePoints);
                playerLine->setStartPointPos(lineTip, false);
            }
            updateMoveDirection();
            finaliseDrawing();
            break;
        case ResultType::Empty: return;
        }
    }
    if (playerLine) playerLine->setPoints(linePoints);
}

void GameAreaManager::onTouchStop(int, Vec2) {
    // Lines are closed during the drag, when the walk meets the border, so one still open on
    // release is given up. A lone border point is dropped without the sound.
    if (isValidTouch && hasStartedDrawing && !linePoints.empty()) {
        if (linePoints.size() > 1) playEffect(ABORT_LINE_SFX_ID);
        cancelMove(true);
        traceCancel("released");
    }
    if (touchStatusMarker) touchStatusMarker->hide();
}

MovePointsInterpolationResult GameAreaManager::getNewPoints(Vec2 gameAreaTouchPos) const {
    MovePointsInterpolationResult result;
    const float cs = static_cast<float>(gridCellSize);
    Vec2 t = snap(gameAreaTouchPos);
    // The distance is cut to a whole number before the comparison: with cells of 5, 4.9 counts as
    // 4 and gives Empty, while exactly 5 starts a walk.
    if (static_cast<int>(Vec2::distance(t, lineTip)) < gridCellSize) {
        result.resultType = ResultType::Empty;
        return result;
    }
    int nx = static_cast<int>(std::fabs((lineTip.x - t.x) / cs));
    int ny = static_cast<int>(std::fabs((lineTip.y - t.y) / cs));
    float sx = lineTip.x > t.x ? -1.0f : 1.0f;
    float sy = lineTip.y > t.y ? -1.0f : 1.0f;
    Vec2 at = lineTip;
    // Each visited point is added before its test: a border point ends the walk with Edge, a
    // point outside the free area ends it with Outside and no points.
    auto visit = [&](Vec2 p) -> bool {
        result.pointsToAdd.push_back(p);
        if (world.mask->isGamePointOnEdgeGameArea(p) || world.mask->isGamePointOnEdgeFilledArea(p)) {
            result.resultType = ResultType::Edge;
            return false;
        }
        if (!world.mask->isGamePointInsideGameArea(p) || world.mask->isGamePointInsideFilledArea(p)) {
            result.resultType = ResultType::Outside;
            result.pointsToAdd.clear();
            return false;
        }
        return true;
    };
    // Sideways drift of up to the threshold is ignored while the line runs vertically, so an
    // unsteady finger makes no jogs. With a threshold of 1, cells of 5, a tip at (10, 10) and a
    // touch at (15, 30), the line goes straight up to (10, 30).
    if (!(currentMoveDirection == MoveDirection::Vertical && nx <= freeStyleSwipeLineThreshold)) {
        for (int i = 1; i <= nx; ++i) {
            at.x += sx * cs;
            if (!visit(at)) return result;
        }
    }
    // The same tolerance for a horizontal line: a small vertical remainder is dropped. If there
    // was no horizontal step either, the result is Normal with no points, so callers must accept
    // an empty list.
    if (currentMoveDirection == MoveDirection::Horizontal && ny <= freeStyleSwipeLineThreshold) {
        result.resultType = ResultType::Normal;
        return result;
    }
    for (int i = 1; i <= ny; ++i) {
        at.y += sy * cs;
        if (!visit(at)) return result;
    }
    result.resultType = ResultType::Normal;
    return result;
}

} // namespace plonk
