// The play-field controller on a 900 x 1350 field with cell size 10: the fixed-tick walk and its
// slow-downs, the start of a line, a diagonal pinch, self-crossing, a whole move from swipe to
// capture, move scores, enemy contact, the roster's catching and completion rules, the free-style
// walk, and the first tutorial box passed by a tap or the activate key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/FocusScope.h"
#include "engine/Input.h"
#include "engine/Trace.h"
#include "engine/Widgets.h"

using engine::Vec2;
using plonk::GameAreaManager;
using plonk::MoveDirection;
using plonk::ResultType;
using plonk::SwipeControl;
using plonk::VertexList;
using plonk::testing::ProbeEnemy;

namespace {

// The tests steer the controller through swipes and frames of chosen length, then read the outcome
// from the line, the mask, the game and the probe enemies. Where a walk would only be setup, they
// write the controller's fields directly.
class GameAreaManagerTest : public plonk::testing::LevelFixture {
protected:
    // The walking character stands at the line's start point. While a line is being drawn, its
    // moving end is the last entry of linePoints instead.
    Vec2 character() const { return line->getStartPointPos(); }
};

/// The narrow strip of the worked move: 50 x 500 from the bottom edge.
const std::vector<Vec2> STRIP{{450, 0}, {450, 500}, {500, 500}, {500, 0}};

} // namespace

TEST_F(GameAreaManagerTest, StepTickFollowsCellSizeAndLeavesTheRestInTheAccumulator) {
    struct Case {
        int cellSize;
        float frame;
        int cells;
        float left;
    };
    // Base tick 0.09 s at speed 10: 0.018 s per step with cell size 10, 0.09 s with 50.
    const Case cases[] = {{10, 0.05f, 2, 0.014f}, {10, 0.017f, 0, 0.017f}, {10, 0.3f, 16, 0.012f}, {50, 0.2f, 2, 0.02f}};
    // The cell size has to be set before the level is built, because the tick is derived from it
    // there. With size 10, a frame of 0.3 s holds 16 steps of 0.018 s, which is 0.288 s, and
    // leaves 0.012 s for the next frame.
    for (const Case& c : cases) {
        plonk::LevelLoadingInfoCache::selectedGridCellSize = c.cellSize;
        freshLevel();
        EXPECT_NEAR(area->playerUpdateTick, 0.09f * static_cast<float>(c.cellSize) / 50.0f, 1e-6f);
        area->onSwipe(SwipeControl::SD_RIGHT, 0);
        frame(c.frame);
        // The character starts at x 450, the middle of the bottom edge, so 16 steps of 10 take it
        // to 610.
        EXPECT_EQ(character(), (Vec2{450.0f + static_cast<float>(c.cells * c.cellSize), 0})) << c.cellSize << " " << c.frame;
        EXPECT_NEAR(area->playerUpdateTimer, c.left, 1e-5f) << c.cellSize << " " << c.frame;
    }
}

// A speed from broken data makes the tick vanishingly short: one frame must still end, after at
// most MAX_STEPS_PER_FRAME steps.
TEST_F(GameAreaManagerTest, AVanishingTickCannotFreezeTheFrame) {
    // With one unit per cell the distance walked equals the number of steps, so the position can
    // be checked directly against the step limit.
    plonk::LevelLoadingInfoCache::selectedGridCellSize = 1;
    freshLevel();
    // The quotient 0.3 / 1e-31 is about 3e30 steps. Taking 1e-31 from a float of 0.3 does not even
    // change it, so a loop that only waited for the accumulator to run down would never end.
    area->playerUpdateTick = 1e-31f;
    area->onSwipe(SwipeControl::SD_RIGHT, 0);
    frame(0.3f);
    EXPECT_EQ(area->playerUpdateTimer, 0.0f) << "the rest of the catch-up is dropped";
    EXPECT_GT(character().x, 450.0f);
    EXPECT_LE(character().x, 450.0f + GameAreaManager::MAX_STEPS_PER_FRAME);
}

TEST_F(GameAreaManagerTest, HalfSlowDownDoublesTheTickAndFullSlowDownFreezes) {
    // A factor of 0.5 stretches the step from 0.018 s to 0.036 s, so 0.05 s gives one step and
    // leaves 0.014 s. The long duration keeps the slow-down from ending during this part.
    area->isSlowedDown = true;
    area->playerUpdateTickSlowdownFactor = 0.5f;
    area->currentPlayerUpdateTickSlowdownDuration = 10.0f;
    area->onSwipe(SwipeControl::SD_RIGHT, 0);
    frame(0.05f);
    EXPECT_EQ(character(), (Vec2{460, 0})) << "one step of 0.036 s";
    EXPECT_NEAR(area->playerUpdateTimer, 0.014f, 1e-5f);

    area->playerUpdateTickSlowdownFactor = 1.0f;
    // Frames of 0.05 s bring the slow-down timer to 0.05, 0.10 and 0.15, so 0.12 is passed in the
    // third frame, after two frozen ones.
    area->currentPlayerUpdateTickSlowdownDuration = 0.12f;
    area->slowdownTimer = 0.0f;
    for (int i = 0; i < 2; ++i) {
        frame(0.05f);
        EXPECT_EQ(character(), (Vec2{460, 0}));
        EXPECT_EQ(area->playerUpdateTimer, 0.0f) << "the accumulator is reset while frozen";
    }
    frame(0.05f);
    EXPECT_FALSE(area->isSlowedDown) << "the slow-down ends at its duration";
    EXPECT_EQ(area->playerUpdateTickSlowdownFactor, 0.0f);
    // The accumulator starts that frame at zero, so 0.05 s makes two steps of 0.018 s. Had the
    // earlier 0.014 s survived the freeze, 0.064 s would have made three and ended at 490.
    EXPECT_EQ(character(), (Vec2{480, 0})) << "full pace again in the frame it ends";
}

TEST_F(GameAreaManagerTest, SwipeIntoTheFreeAreaStartsALineOnlyWithinTwoFrames) {
    struct Case {
        float framesPerStep;
        bool starts;
    };
    // The step lands in the first, second or third frame after the swipe.
    const Case cases[] = {{1.0f, true}, {2.0f, true}, {2.5f, false}};
    for (const Case& c : cases) {
        // A new level for each case starts the accumulator at zero, so the frame in which the step
        // lands depends on the frame length alone.
        freshLevel();
        area->onSwipe(SwipeControl::SD_UP, 0);
        // Half a tick per frame makes the step land in the second frame; at 2.5 frames per step,
        // two frames hold only 0.0144 of 0.018 s and it lands in the third. The loop stops as soon
        // as a line exists, so a started line has exactly two points.
        for (int i = 0; i < 3 && area->linePoints.empty(); ++i) frame(area->playerUpdateTick / c.framesPerStep);
        if (c.starts) {
            EXPECT_EQ(area->linePoints, (std::vector<Vec2>{{450, 0}, {450, 10}})) << c.framesPerStep;
            EXPECT_TRUE(area->isMoving && area->hasStartedDrawing);
        } else {
            // A late step neither draws nor walks: the held direction is dropped, and a new swipe
            // is needed to go on.
            EXPECT_TRUE(area->linePoints.empty()) << c.framesPerStep;
            EXPECT_EQ(area->currentSwipeDir, SwipeControl::SD_TOUCH) << "the character stops at the opening";
            EXPECT_EQ(character(), (Vec2{450, 0}));
        }
    }
}

TEST_F(GameAreaManagerTest, SwipeInTheHeldDirectionIsIgnored) {
    area->onSwipe(SwipeControl::SD_RIGHT, 0);
    frame(0.01f);
    frame(0.01f);
    area->onSwipe(SwipeControl::SD_RIGHT, 0);
    // The count still runs from the first swipe, two frames ago. A repeated swipe that was
    // accepted would have restarted it and so reopened the short window for starting a line.
    EXPECT_EQ(area->framesSinceLastDirectionChange, 2);
}

TEST_F(GameAreaManagerTest, WalkingRightAlongTheBottomStopsAtTheRightBorder) {
    area->playerLine->setStartPointPos({880, 0}, false);
    area->onSwipe(SwipeControl::SD_RIGHT, 0);
    // Two steps reach the corner at 900; the other eight show that the character stays there.
    steps(10);
    EXPECT_EQ(character(), (Vec2{900, 0}));
    EXPECT_EQ(area->currentSwipeDir, SwipeControl::SD_TOUCH) << "it does not turn up the right edge";
    EXPECT_TRUE(area->linePoints.empty());
    EXPECT_FALSE(area->isMoving || area->hasStartedDrawing);
}

TEST_F(GameAreaManagerTest, WalkTowardCapturedGroundStopsByTheSideTheCellTestLooksAt) {
    addEnemy({100, 700}); // keeps the level going
    // This strip rises from the bottom edge and the next one hangs from the top edge, both between
    // x 450 and 500, so each edge has captured ground in its middle.
    capture(STRIP);
    capture({{450, 1350}, {450, 850}, {500, 850}, {500, 1350}});
    struct Case {
        Vec2 from;
        SwipeControl::SWIPE_DIRECTION direction;
        Vec2 stop;
    };
    // The free-cell test looks above and to the right of a point; along the top only the free
    // polygon decides.
    const Case cases[] = {
        {{300, 0}, SwipeControl::SD_RIGHT, {440, 0}},
        {{700, 0}, SwipeControl::SD_LEFT, {500, 0}},
        {{300, 1350}, SwipeControl::SD_RIGHT, {450, 1350}},
        {{700, 1350}, SwipeControl::SD_LEFT, {500, 1350}},
    };
    // Walking right along the bottom stops at 440, because the cell above and to the right of 450
    // is already captured. Walking left reaches 500 itself, since the cell to the right of that
    // point is free.
    for (const Case& c : cases) {
        line->setStartPointPos(c.from, false);
        area->currentSwipeDir = SwipeControl::SD_TOUCH;
        area->onSwipe(c.direction, 0);
        // The longest walk here needs 20 steps, from 700 to 500, so at least ten more are left to
        // show that it really stops.
        steps(30);
        EXPECT_EQ(character(), c.stop) << c.from.x << "," << c.from.y;
        EXPECT_EQ(area->currentSwipeDir, SwipeControl::SD_TOUCH);
    }
}

// Two captured corners that touch at (400, 400) pinch the free area into two parts joined at one
// point. The border runs through the pinch like any corner: a walk crosses it, and a swipe from a
// border cell beside it into either part starts a line that stays open; no line there starts and
// ends at once.
TEST_F(GameAreaManagerTest, DiagonalPinchIsWalkedThroughAndItsLinesStayOpen) {
    addEnemy({100, 1000}); // keeps the level going
    // The points halfway along the straight parts, (400, 200) here and (650, 400) in the next
    // line, bring each line to four points, since a line of three captures nothing.
    capture({{400, 0}, {400, 200}, {400, 400}, {0, 400}});
    capture({{900, 400}, {650, 400}, {400, 400}, {400, 1350}});
    // The touching corner (400, 400) appears twice in the one outline, once for each part of the
    // free area. Looking a border point up by position alone can therefore find either of two
    // places.
    ASSERT_EQ(mask.getUnfilledAreaEdges(),
              (VertexList{{400, 0}, {400, 400}, {0, 400}, {0, 1350}, {400, 1350}, {400, 400}, {900, 400}, {900, 0}}));
    struct Case {
        Vec2 from;
        SwipeControl::SWIPE_DIRECTION direction;
        bool draws;
        Vec2 reached; ///< the character after three steps, or the line's tip
    };
    const Case cases[] = {
        {{390, 400}, SwipeControl::SD_RIGHT, false, {420, 400}}, // along one part's border onto the other's
        {{400, 390}, SwipeControl::SD_UP, false, {400, 420}},
        {{410, 400}, SwipeControl::SD_LEFT, false, {380, 400}},
        {{400, 410}, SwipeControl::SD_DOWN, false, {400, 380}},
        {{390, 400}, SwipeControl::SD_UP, true, {390, 430}}, // into the upper-left part
        {{400, 410}, SwipeControl::SD_LEFT, true, {370, 410}},
        {{410, 400}, SwipeControl::SD_DOWN, true, {410, 370}}, // into the lower-right part
        {{400, 390}, SwipeControl::SD_RIGHT, true, {430, 390}},
    };
    int started = 0, ended = 0;
    // Completed and cancelled moves both count as ended, so a line that closes in the step that
    // opens it is noticed whichever way it finishes.
    engine::Trace::setObserver([&](const nlohmann::json& e) {
        const std::string event = e.value("event", "");
        started += event == "move_started";
        ended += event == "move_completed" || event == "move_cancelled";
    });
    for (const Case& c : cases) {
        // The state is reset by hand because building a new level would lose the two captures that
        // form the pinch. The held direction must go as well, or a swipe equal to it would be
        // ignored.
        area->linePoints.clear();
        area->isMoving = area->hasStartedDrawing = false;
        area->currentSwipeDir = SwipeControl::SD_TOUCH;
        area->playerUpdateTimer = 0.0f;
        line->setStartPointPos(c.from, false);
        started = ended = 0;
        area->onSwipe(c.direction, 0);
        // Three steps of 10 lead from 390 to 420 and so across the pinch at 400, which shows that
        // the walk does not halt on the shared corner.
        steps(3);
        const std::string name = std::to_string(c.from.x) + "," + std::to_string(c.from.y) + " " + std::to_string(c.direction);
        EXPECT_EQ(area->hasStartedDrawing, c.draws) << name;
        EXPECT_EQ(started, c.draws ? 1 : 0) << name;
        EXPECT_EQ(ended, 0) << name;
        EXPECT_EQ(c.draws ? area->linePoints.back() : character(), c.reached) << name;
    }
    // The observer refers to local variables of this test, so it is taken out before they go out
    // of scope.
    engine::Trace::setObserver({});
    // The two captures took 400 x 400 and 500 x 950, together 635000 of 1215000 pixels.
    EXPECT_NEAR(mask.getFillRate(), 0.5226f, 1e-3f) << "nothing more was captured";
}

// Two separate rules are checked on the same lines: whether the tip meets an earlier point of the
// line, and which points remain after the cut.
TEST_F(GameAreaManagerTest, SelfCrossingCutsTheLoopBackToTheCrossingPoint) {
    struct Case {
        std::vector<Vec2> line;
        bool crosses;
        std::vector<Vec2> cut;
    };
    const Case cases[] = {
        {{{10, 0}, {10, 10}}, false, {{10, 0}, {10, 10}}},
        {{{10, 0}, {10, 10}, {10, 10}}, false, {{10, 0}, {10, 10}}},            // the previous point never counts
        {{{10, 0}, {10, 10}, {10, 20}, {10, 10}}, true, {{10, 0}, {10, 10}}},   // a reversal shortens by one cell
        {{{10, 0}, {10, 10}, {10, 20}, {20, 20}, {20, 10}, {10, 10}}, true, {{10, 0}, {10, 10}}},
        {{{10, 0}, {10, 10}, {20, 10}, {20, 20}, {30, 20}}, false, {{10, 0}, {10, 10}, {20, 10}, {20, 20}, {30, 20}}},
    };
    // The test for a crossing reads the controller's own line, while the cut is static and works
    // on the list it is given. They differ for a tip repeated directly after itself: that is no
    // crossing, yet the cut still removes the double.
    for (const Case& c : cases) {
        area->linePoints = c.line;
        EXPECT_EQ(area->checkCollidePointsBased(), c.crosses) << c.line.size();
        EXPECT_EQ(GameAreaManager::cutLineUntilPoint(c.line), c.cut) << c.line.size();
    }
    // A repeat away from the tip cuts at the lowest repeated point.
    EXPECT_EQ(GameAreaManager::cutLineUntilPoint({{0, 0}, {10, 0}, {20, 0}, {10, 0}, {0, 0}}), (std::vector<Vec2>{{0, 0}}));
}

TEST_F(GameAreaManagerTest, LineRunningBackOverItselfShrinksOneCellPerStep) {
    area->onSwipe(SwipeControl::SD_UP, 0);
    steps(5);
    ASSERT_EQ(area->linePoints.back(), (Vec2{450, 50}));
    area->onSwipe(SwipeControl::SD_DOWN, 0);
    // The first step back adds (450, 40), which the line already holds, so it is cut to end there.
    // The second does the same with (450, 30), leaving four points of six.
    steps(2);
    EXPECT_EQ(area->linePoints, (std::vector<Vec2>{{450, 0}, {450, 10}, {450, 20}, {450, 30}}));
    // The tip has to follow the cut, since it is kept apart from the list of points.
    EXPECT_EQ(area->lineTip, (Vec2{450, 30}));
}

TEST_F(GameAreaManagerTest, WholeMoveCapturesTheStripAndScoresTwoHundred) {
    ProbeEnemy& far = addEnemy({100, 1000}); // an empty roster would end the level at once
    area->onSwipe(SwipeControl::SD_UP, 0);
    steps(50);
    // Fifty steps and the starting point on the border make 51 points.
    ASSERT_EQ(area->linePoints.size(), 51u);
    ASSERT_EQ(area->linePoints.back(), (Vec2{450, 500}));
    area->onSwipe(SwipeControl::SD_RIGHT, 0);
    steps(5);
    ASSERT_EQ(area->linePoints.back(), (Vec2{500, 500}));
    area->onSwipe(SwipeControl::SD_DOWN, 0);
    // The last of these steps reaches the bottom edge at (500, 0). Touching the border closes the
    // line, and the capture runs without any further call from the test.
    steps(50);

    EXPECT_TRUE(area->linePoints.empty());
    EXPECT_FALSE(area->isMoving || area->hasStartedDrawing);
    EXPECT_EQ(area->currentSwipeDir, SwipeControl::SD_TOUCH);
    // The character goes on from where the line ended, not from where it began.
    EXPECT_EQ(character(), (Vec2{500, 0}));
    // The strip is 50 x 500 pixels, 2.06 percent of the field. Only whole percents score, at 100
    // points each, which gives 200.
    EXPECT_EQ(mask.lastFilledPixelsAmount(), 25000);
    EXPECT_NEAR(mask.getLastMoveFillRate() * 100.0f, 2.06f, 0.005f);
    EXPECT_EQ(mask.getUnfilledAreaEdges(), (VertexList{{0, 0}, {0, 1350}, {900, 1350}, {900, 0}, {500, 0}, {500, 500}, {450, 500}, {450, 0}}));
    EXPECT_EQ(game->currentScore, 200);
    EXPECT_EQ(popUpTexts(), (std::vector<std::string>{"200"}));
    EXPECT_EQ(far.gridChanges, 1);
    EXPECT_FALSE(game->gamePaused) << "2 percent is far from the goal";
}

TEST_F(GameAreaManagerTest, MoveScoresWholePercentsAndShortLinesCaptureNothing) {
    struct Case {
        std::vector<Vec2> line;
        int score;
        std::vector<std::string> popUps;
    };
    // The first line encloses 310 x 500 pixels, or 12.76 percent, and scores for 12. The second
    // encloses 100 x 100, less than one percent, and so earns no points and shows no pop-up.
    const Case cases[] = {
        {{{100, 0}, {100, 500}, {410, 500}, {410, 0}}, 1200, {"1200"}}, // 12.76 percent
        {{{100, 0}, {100, 100}, {200, 100}, {200, 0}}, 0, {}},          // 0.82 percent
        {{{0, 100}, {100, 100}, {100, 0}}, 0, {}},                      // three points
        {{{100, 0}, {100, 10}}, 0, {}},
    };
    for (const Case& c : cases) {
        freshLevel();
        game->currentScore = 0;
        // Pop-ups of the previous case are removed, and the scene's end of frame is run, before
        // the next case collects the texts.
        for (const auto& n : popUps->children()) n->destroy();
        scene.endOfFrame();
        // No walk precedes this capture, so the drawing state is set by hand; otherwise the check
        // that it is cleared afterwards would prove nothing.
        area->hasStartedDrawing = area->isMoving = true;
        capture(c.line);
        EXPECT_EQ(game->currentScore, c.score) << c.line.size();
        EXPECT_EQ(popUpTexts(), c.popUps) << c.line.size();
        EXPECT_TRUE(area->linePoints.empty());
        EXPECT_FALSE(area->isMoving || area->hasStartedDrawing);
        // The 100 x 100 square is left out here: it does capture ground, although it scores
        // nothing.
        if (c.line.size() < 4) {
            EXPECT_EQ(mask.getFillRate(), 0.0f);
        }
    }
}

// Stopping and slowing take precedence over damage: both kinds are also set to damage and to cost
// a life, yet neither takes one or drops the line. A damaging enemy that costs no life still does
// drop it.
TEST_F(GameAreaManagerTest, ContactDependsOnTheEnemyKind) {
    struct Case {
        const char* kind;
        bool damages, reducesLife, stops, slows;
        int livesLost;
        bool hit;
        bool lineKept;
    };
    const Case cases[] = {
        {"damaging", true, true, false, false, 1, true, false},
        {"damaging, no life", true, false, false, false, 0, true, false},
        {"stopping", true, true, true, false, 0, false, true},
        {"slowing", true, true, false, true, 0, true, true},
        {"harmless", false, false, false, false, 0, false, true},
    };
    for (const Case& c : cases) {
        area->enemies.clear();
        game->lives = 3;
        area->isSlowedDown = false;
        // Puts the controller past the one second wait between slow-downs, so that the slowing
        // enemy can act in the very first frame.
        area->slowdownTimer = 2.0f;
        // The enemy stands 10 units beside the tip of the line, not on one of its points, so
        // contact here goes by distance.
        ProbeEnemy& e = addEnemy({460, 30});
        e.shouldDamagePlayerWhenHit = c.damages;
        e.shouldReducePlayerLife = c.reducesLife;
        e.shouldStopPlayer = c.stops;
        e.shouldSlowDownPlayer = c.slows;
        drawing({{450, 0}, {450, 10}, {450, 20}, {450, 30}});
        frame(0.01f);
        EXPECT_EQ(game->lives, 3 - c.livesLost) << c.kind;
        EXPECT_EQ(e.hits, c.hit ? 1 : 0) << c.kind;
        EXPECT_EQ(area->linePoints.size(), c.lineKept ? 4u : 0u) << c.kind;
        EXPECT_EQ(area->hasStartedDrawing, c.lineKept) << c.kind;
        EXPECT_EQ(line->isRollingBack, !c.lineKept) << c.kind;
        EXPECT_EQ(area->isSlowedDown, c.slows) << c.kind;
        // A lost line is still rolling back at this point. It is ended by hand so that the next
        // case starts with the flag down.
        line->disappearImmediate();
        line->isRollingBack = false;
    }
}

TEST_F(GameAreaManagerTest, TwoDamagingEnemiesOnTheLineInOneFrameCostTwoLives) {
    // The first enemy stands exactly on the character, the second 10 units beside the line to
    // come, and the third far from both.
    ProbeEnemy& a = addEnemy({450, 0});
    ProbeEnemy& b = addEnemy({440, 20});
    ProbeEnemy& away = addEnemy({700, 700});
    frame(0.01f);
    EXPECT_EQ(game->lives, 3) << "the character on the border cannot be hit";
    EXPECT_EQ(a.hits, 0);

    drawing({{450, 0}, {450, 10}, {450, 20}, {450, 30}});
    frame(0.01f);
    // The first contact already drops the line, but the second enemy is still judged in the same
    // frame, so three lives become one.
    EXPECT_EQ(game->lives, 1);
    EXPECT_EQ(a.hits, 1);
    EXPECT_EQ(b.hits, 1);
    EXPECT_EQ(away.hits, 0);
    EXPECT_TRUE(area->linePoints.empty());
    EXPECT_EQ(area->currentSwipeDir, SwipeControl::SD_TOUCH);
    EXPECT_TRUE(line->isRollingBack);
}

TEST_F(GameAreaManagerTest, InvulnerabilityLetsEnemiesThrough) {
    // The hook answers yes for this one booster only, so no other booster's effect is mixed into
    // the result.
    area->hooks.isBoosterActive = [](plonk::BoosterType b) { return b == plonk::BoosterType::Invulnerability; };
    ProbeEnemy& e = addEnemy({450, 20});
    drawing({{450, 0}, {450, 10}, {450, 20}});
    frame(0.01f);
    EXPECT_EQ(game->lives, 3);
    EXPECT_EQ(e.hits, 0);
    EXPECT_EQ(area->linePoints.size(), 3u);
}

TEST_F(GameAreaManagerTest, FreeStyleEndingMidLineDropsTheLineWithoutPenalty) {
    // Activating the booster changes the control scheme to free swiping; the end of the booster
    // has to change it back, even in the middle of a line.
    area->onBoosterActivated(plonk::BoosterType::FreeStyleSwipe);
    ASSERT_EQ(area->controlsScheme, plonk::ControlsSchemeType::Swipe);
    area->isValidTouch = true;
    drawing({{450, 0}, {450, 10}, {450, 20}});
    area->onBoosterDeactivated(plonk::BoosterType::FreeStyleSwipe);
    EXPECT_EQ(area->controlsScheme, plonk::ControlsSchemeType::Crossy);
    EXPECT_TRUE(area->linePoints.empty());
    EXPECT_TRUE(line->points().empty());
    // The line vanishes at once here, unlike after enemy contact, where it rolls back.
    EXPECT_FALSE(line->isRollingBack);
    EXPECT_FALSE(area->hasStartedDrawing || area->isMoving);
    EXPECT_EQ(game->lives, 3);
    EXPECT_TRUE(area->inputEnabled);
}

TEST_F(GameAreaManagerTest, SlowingEnemyWaitsASecondAfterTheLastSlowDown) {
    ProbeEnemy& e = addEnemy({450, 20});
    e.shouldSlowDownPlayer = true;
    e.slowdownFactor = 0.5f;
    e.slowdownDuration = 0.5f;
    drawing({{450, 0}, {450, 10}, {450, 20}});

    frame(0.25f);
    EXPECT_FALSE(area->isSlowedDown) << "the level's first second allows none";
    // Moves the timer just past the one second wait; the frame of zero length that follows checks
    // for contact without adding time.
    area->slowdownTimer = 1.01f;
    frame(0.0f);
    ASSERT_TRUE(area->isSlowedDown);
    EXPECT_EQ(area->playerUpdateTickSlowdownFactor, 0.5f);
    EXPECT_EQ(area->currentPlayerUpdateTickSlowdownDuration, 0.5f);
    EXPECT_EQ(e.hits, 1);

    // Two frames of 0.25 s add up to the enemy's duration of 0.5 s, and the wait for the next
    // slow-down begins when this one ends.
    frame(0.25f);
    frame(0.25f);
    EXPECT_FALSE(area->isSlowedDown) << "over after 0.5 s";
    // Four times 0.25 is exactly 1 in floating point, so this stops right on the limit. The wait
    // has to be exceeded, not just reached, and one more frame does that.
    for (int i = 0; i < 4; ++i) frame(0.25f);
    EXPECT_FALSE(area->isSlowedDown) << "1 s after the end is not yet more than 1 s";
    EXPECT_EQ(e.hits, 1) << "an ignored contact gets no hit";
    frame(0.25f);
    EXPECT_TRUE(area->isSlowedDown);
    EXPECT_EQ(e.hits, 2);
    EXPECT_EQ(game->lives, 3) << "a slowing enemy never damages";
}

TEST_F(GameAreaManagerTest, CatchingTheLastCountedEnemyCompletesTheLevel) {
    // This enemy is alive to the end, so the level can only complete if the check really passes
    // over it.
    ProbeEnemy& ignored = addEnemy({100, 700});
    ignored.ignoreForLevelCompleteCheck = true;
    ProbeEnemy& first = addEnemy({475, 250}, 20, "Mouse");
    ProbeEnemy& second = addEnemy({625, 250}, 20, "Mouse");
    area->hasStartedDrawing = true;
    // The strip covers x 450 to 500 and y 0 to 500, so it catches the enemy at (475, 250) and
    // leaves the one at (625, 250) for the second capture.
    capture(STRIP);
    EXPECT_FALSE(first.alive);
    EXPECT_EQ(area->enemies, (std::vector<plonk::EnemyControllerBase*>{&ignored, &second}));
    EXPECT_EQ(second.gridChanges, 1);
    EXPECT_EQ(ignored.gridChanges, 1);
    EXPECT_FALSE(game->gamePaused) << "a counted enemy is still about";

    capture({{600, 0}, {600, 500}, {650, 500}, {650, 0}});
    EXPECT_FALSE(second.alive);
    EXPECT_TRUE(game->gamePaused) << "completed at 4 percent: only an ignored enemy is left";
    EXPECT_FALSE(area->inputEnabled);
    EXPECT_EQ(area->enemiesKilledCounter, 2);
    EXPECT_EQ(area->getEnemiesCollectedTracker(), (std::map<std::string, int>{{"Mouse", 2}}));
}

// An enemy that can return keeps its place in the roster, dead and with its node inactive. The
// completion check therefore has to look at whether enemies are alive, not at whether the list is
// empty.
TEST_F(GameAreaManagerTest, CaughtRespawningEnemyStaysInTheRosterDeadAndDoesNotBlock) {
    ProbeEnemy& e = addEnemy({475, 250});
    e.shouldRespawn = true;
    capture(STRIP);
    EXPECT_EQ(area->enemies, (std::vector<plonk::EnemyControllerBase*>{&e}));
    EXPECT_FALSE(e.alive);
    EXPECT_FALSE(e.node().activeSelf());
    EXPECT_TRUE(area->hasKilledAllEnemiesForLevelCompleteCheck());
    EXPECT_TRUE(game->gamePaused);
    // Once back, the same entry counts against completion again.
    e.respawn();
    EXPECT_FALSE(area->hasKilledAllEnemiesForLevelCompleteCheck());
}

TEST_F(GameAreaManagerTest, KillEnemyTalliesByKindUnlessIgnoredForTheTracker) {
    ProbeEnemy& a = addEnemy({100, 100}, 20, "Mouse");
    ProbeEnemy& b = addEnemy({200, 100}, 20, "Mouse");
    ProbeEnemy& c = addEnemy({300, 100}, 20, "Chest");
    c.ignoreForLevelCompleteTracker = true;
    area->killEnemy(&a);
    area->killEnemy(&b);
    area->killEnemy(&c);
    // A null enemy changes nothing: the counter below stays at three.
    area->killEnemy(nullptr);
    EXPECT_EQ(area->getEnemiesCollectedTracker(), (std::map<std::string, int>{{"Mouse", 2}}));
    // The counter includes the enemy that the tally by kind leaves out, so the two totals may
    // differ.
    EXPECT_EQ(area->enemiesKilledCounter, 3);
    EXPECT_TRUE(area->enemies.empty());
}

TEST_F(GameAreaManagerTest, MoveEnemiesMovesTheLivingAndCountsDownTheDead) {
    ProbeEnemy& walker = addEnemy({100, 100});
    ProbeEnemy& held = addEnemy({200, 100});
    held.stopMovement();
    ProbeEnemy& dead = addEnemy({300, 100});
    dead.shouldRespawn = true;
    // The fields are set directly instead of killing the enemy, so it stays in the roster and only
    // its timer is at work.
    dead.alive = false;
    frame(0.1f);
    EXPECT_EQ(walker.moves, 1);
    EXPECT_EQ(held.moves, 0);
    EXPECT_EQ(dead.moves, 0);
    // The timer grows by the length of the frame, from 0 to 0.1, rather than falling from a set
    // delay.
    EXPECT_NEAR(dead.respawnTimer, 0.1f, 1e-6f);
    game->gamePaused = true;
    frame(0.1f);
    EXPECT_EQ(walker.moves, 1) << "a paused game moves nothing";
}

// The walk goes from the tip towards the finger in whole cells, so a finger at y 34 gives points
// up to 30. Drift of 10 across the line's direction is ignored, while drift of 20 is walked first,
// sideways, before the walk goes up.
TEST_F(GameAreaManagerTest, FreeStyleWalkGoesAcrossThenUpAndStopsAtTheBorder) {
    capture(STRIP); // captured ground from x 450 to 500 below y 500
    struct Case {
        const char* name;
        Vec2 tip;
        MoveDirection direction;
        Vec2 finger;
        ResultType result;
        std::vector<Vec2> points;
    };
    // Edge means that the walk ended on a border and the points up to it are kept: a finger at y
    // -20 still yields (100, 0) as the last point. Outside means that the very first step already
    // left the free area, so there are no points.
    const Case cases[] = {
        {"straight up", {100, 0}, MoveDirection::None, {100, 34}, ResultType::Normal, {{100, 10}, {100, 20}, {100, 30}}},
        {"sideways drift within the threshold", {100, 100}, MoveDirection::Vertical, {110, 150}, ResultType::Normal,
         {{100, 110}, {100, 120}, {100, 130}, {100, 140}, {100, 150}}},
        {"sideways drift past the threshold", {100, 100}, MoveDirection::Vertical, {120, 150}, ResultType::Normal,
         {{110, 100}, {120, 100}, {120, 110}, {120, 120}, {120, 130}, {120, 140}, {120, 150}}},
        {"vertical drift of a horizontal line", {100, 100}, MoveDirection::Horizontal, {130, 110}, ResultType::Normal,
         {{110, 100}, {120, 100}, {130, 100}}},
        {"onto the field border", {100, 30}, MoveDirection::Vertical, {100, -20}, ResultType::Edge, {{100, 20}, {100, 10}, {100, 0}}},
        {"onto the captured border", {420, 100}, MoveDirection::Horizontal, {480, 100}, ResultType::Edge, {{430, 100}, {440, 100}, {450, 100}}},
        {"out of the field", {100, 0}, MoveDirection::None, {100, -25}, ResultType::Outside, {}},
        {"into captured ground", {450, 100}, MoveDirection::None, {480, 100}, ResultType::Outside, {}},
        {"less than a cell", {100, 100}, MoveDirection::None, {104, 104}, ResultType::Empty, {}},
    };
    for (const Case& c : cases) {
        // The walk starts from the controller's own tip and direction, so both are set for each
        // case; only the finger is passed in.
        area->lineTip = c.tip;
        area->currentMoveDirection = c.direction;
        plonk::MovePointsInterpolationResult r = area->getNewPoints(c.finger);
        EXPECT_EQ(r.resultType, c.result) << c.name;
        EXPECT_EQ(r.pointsToAdd, c.points) << c.name;
    }
}

// A new player holds three of every booster, so episode 1's levels 4, 6 and 8 would show a booster
// tutorial that only using a booster ends; a scene without that tutorial's box must not hold play.
TEST_F(GameAreaManagerTest, BoosterTutorialWithoutItsBoxNeverHoldsPlay) {
    engine::Node& box = scene.root().createChild("booster tutorial");
    box.setActive(false);
    struct Case {
        int levelIndex;
        bool withBox;
        bool holds;
    };
    // Level indexes count from zero, so 3, 5 and 7 are levels 4, 6 and 8. The case with a box
    // comes last because it leaves the shared box active, which would upset the check of the cases
    // without one.
    const Case cases[] = {{3, false, false}, {5, false, false}, {7, false, false}, {3, true, true}};
    for (const Case& c : cases) {
        // Saved progress is emptied each time, so every case starts as a new player.
        plonk::UserSaveData::androidData.clear();
        plonk::LevelLoadingInfoCache::currentLevelIndex = c.levelIndex;
        area->tutorialBooster1 = area->tutorialBooster2 = area->tutorialBooster3 = c.withBox ? &box : nullptr;
        freshLevel();
        area->checkTutorial();
        EXPECT_EQ(area->isShowingBoosterTutorial, c.holds) << c.levelIndex << " box " << c.withBox;
        EXPECT_EQ(box.activeSelf(), c.holds);
    }
}

TEST_F(GameAreaManagerTest, HeroTutorialPassesByATapOrTheActivateKeyOnly) {
    engine::Input input;
    // Installed for the whole program although it lives in this function, so it has to be
    // uninstalled before the test returns.
    engine::Input::install(&input);
    plonk::LevelLoadingInfoCache::episodeIndexToLoad = 1;
    plonk::LevelLoadingInfoCache::currentLevelIndex = 0;
    struct Case {
        const char* what;
        bool passes;
    } cases[] = {
        {"tap", true}, {"return", true}, {"space", true}, {"pad_a", true},
        {"up", false}, {"back", false}, {"x", false}, {"", false},
    };
    // Begins a new input frame, makes one press and runs one game frame. An empty name presses
    // nothing, which shows that time alone does not pass the box.
    auto press = [&](const std::string& what) {
        input.beginFrame();
        if (what == "tap") {
            input.pointerDown(0, {540, 960});
            input.pointerUp(0, {540, 960});
        } else if (!what.empty()) {
            input.keyDown(what);
        }
        frame(0.02f);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plonk::UserSaveData::androidData.clear();
        freshLevel();
        area->checkTutorial();
        ASSERT_TRUE(area->isShowingHeroTutorial);
        press(c.what);
        EXPECT_EQ(area->isShowingHeroTutorial, !c.passes);
        // Passing the hero box opens the next tutorial box in the same frame.
        EXPECT_EQ(area->isShowingInitialTutorial, c.passes);
        if (!c.passes) continue;
        // The next box still wants a swipe up: the activate key does not pass it.
        press("return");
        EXPECT_TRUE(area->isShowingInitialTutorial);
        area->onSwipe(SwipeControl::SD_UP, 0);
        EXPECT_FALSE(area->isShowingInitialTutorial);
    }

    // A key that an open screen's focus takes is not the play field's.
    plonk::UserSaveData::androidData.clear();
    freshLevel();
    area->checkTutorial();
    engine::Node& screen = scene.root().createChild("screen");
    screen.addComponent<engine::FocusScope>();
    screen.createChild("ok").addComponent<engine::Button>();
    press("return");
    EXPECT_TRUE(area->isShowingHeroTutorial);
    // With the screen inactive its focus no longer takes the key, so the same press now reaches
    // the play field.
    screen.setActive(false);
    press("return");
    EXPECT_FALSE(area->isShowingHeroTutorial);
    engine::Input::install(nullptr);
}
