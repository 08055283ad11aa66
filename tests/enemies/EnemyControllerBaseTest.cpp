// The enemy base on a 900 x 1350 field: placement from level data, the two line tests and their
// strict distances, catching by a captured chunk, respawn timing and the death score.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "playfield/LevelTestSupport.h"

using engine::Vec2;
using plonk::testing::ProbeEnemy;

namespace {

// Pins down the exact borders of the enemy rules, with many inputs lying right on a limit, so that
// a changed comparison shows up. Tests add probe enemies to the fixture's level, then either call
// one rule with a hand-made record, line or chunk, or go through the level with capture() and
// killEnemy() and read back the enemy, the score and the pop-ups.
class EnemyControllerBaseTest : public plonk::testing::LevelFixture {};

} // namespace

TEST_F(EnemyControllerBaseTest, PlacementPrefersTheEdgeIndex) {
    struct Case {
        const char* placement;
        Vec2 position;
    };
    // The first row gives both kinds of placement and the edge index wins. A fractional index is
    // accepted, and a missing startY counts as 0.
    const Case cases[] = {
        {R"({"startEdgeIndex": 7, "startX": 100, "startY": 200})", {900, 0}},
        {R"({"startEdgeIndex": 1.9})", {450, 1350}},
        {R"({"startEdgeIndex": 12})", {0, 0}},
        {R"({"startX": 100, "startY": 200})", {100, 200}},
        {R"({"startX": 100})", {100, 0}},
        {R"({"scoreValue": 300})", {33, 44}}, // keeps the template's position
    };
    for (const Case& c : cases) {
        ProbeEnemy& e = addEnemy({33, 44});
        e.populateFromJSON(nlohmann::json::parse(c.placement));
        EXPECT_EQ(e.getRectPosition(), c.position) << c.placement;
    }
}

TEST_F(EnemyControllerBaseTest, LineHitNeedsADistanceBelowTheScaledRadius) {
    struct Case {
        Vec2 centre;
        float scale;
        bool hit;
    };
    const std::vector<Vec2> line{{100, 0}, {100, 10}, {100, 20}};
    // The radius is 20 times the scale, so at 1.5 it is 30. A distance equal to it is a miss; one
    // unit less is a hit.
    const Case cases[] = {
        {{120, 20}, 1.0f, false},   // exactly one radius from the tip
        {{119, 20}, 1.0f, true},
        {{100, -20}, 1.0f, false},  // exactly one radius from the start
        {{100, -19}, 1.0f, true},
        {{130, 10}, 1.5f, false},   // radius 30
        {{129, 10}, 1.5f, true},
    };
    for (const Case& c : cases) {
        ProbeEnemy& e = addEnemy(c.centre, 20.0f);
        e.setScale(c.scale);
        EXPECT_EQ(e.checkCollisionPlayer(line), c.hit) << c.centre.x << "," << c.centre.y << " x" << c.scale;
    }
}

TEST_F(EnemyControllerBaseTest, OnePointLineIsMissedByTheFullTestButNotByTheTipTest) {
    ProbeEnemy& e = addEnemy({100, 100}, 20.0f);
    // A single point forms no segment, so the full test misses even with the point on the enemy's
    // centre. The tip test needs only the last point, and an empty line is a miss.
    EXPECT_FALSE(e.checkCollisionPlayer({{100, 100}}));
    EXPECT_TRUE(e.checkTipCollision({{100, 100}}));
    EXPECT_FALSE(e.checkTipCollision({}));

    plonk::ObstacleController& block = enemiesNode->createChild("block").addComponent<plonk::ObstacleController>();
    block.colliderRadius = 20.0f;
    block.setRectPosition({100, 0});
    // The line starts on the block but its tip is 30 units away, beyond the radius of 20. The next
    // line ends 10 units away and hits.
    EXPECT_FALSE(block.checkCollisionPlayer({{100, 0}, {100, 10}, {100, 20}, {100, 30}})) << "only the tip counts";
    EXPECT_TRUE(block.checkCollisionPlayer({{100, 30}, {100, 20}, {100, 10}}));
}

TEST_F(EnemyControllerBaseTest, CentreOnTheChunksBottomEdgeIsCaughtOnItsTopEdgeIsNot) {
    const std::vector<Vec2> chunk{{100, 100}, {100, 200}, {200, 200}, {200, 100}};
    ProbeEnemy& bottom = addEnemy({150, 100});
    ProbeEnemy& top = addEnemy({150, 200});
    ProbeEnemy& inside = addEnemy({150, 150});
    ProbeEnemy& outside = addEnemy({250, 150});
    // A centre at y = 100 is caught and one at y = 200 is not, so of two chunks sharing a
    // horizontal edge only the upper one catches an enemy on it.
    EXPECT_TRUE(bottom.checkEnemyShouldBeKilled(chunk));
    EXPECT_FALSE(top.checkEnemyShouldBeKilled(chunk));
    EXPECT_TRUE(inside.checkEnemyShouldBeKilled(chunk));
    EXPECT_FALSE(outside.checkEnemyShouldBeKilled(chunk));
}

TEST_F(EnemyControllerBaseTest, RespawnsInTheFrameItsDeadTimeReachesTheIntervalWhereItDied) {
    addEnemy({100, 1000}); // keeps the level going
    ProbeEnemy& e = addEnemy({475, 250});
    e.shouldRespawn = true;
    e.respawnTimeInterval = 4.0f;
    capture({{450, 0}, {450, 500}, {500, 500}, {500, 0}});
    ASSERT_FALSE(e.alive);
    ASSERT_FALSE(game->gamePaused);
    // 15 x 0.25 s is 3.75 s, and the next frame makes exactly 4 s, since quarters add up without
    // rounding. The time runs on although the dead enemy's node is switched off.
    for (int i = 0; i < 15; ++i) frame(0.25f);
    EXPECT_FALSE(e.alive) << "3.75 s";
    EXPECT_FALSE(e.node().activeSelf());
    frame(0.25f);
    EXPECT_TRUE(e.alive) << "4 s";
    EXPECT_TRUE(e.node().activeSelf());
    EXPECT_EQ(e.respawnTimer, 0.0f);
    EXPECT_EQ(e.getRectPosition(), (Vec2{475, 250})) << "back in captured ground";
    EXPECT_TRUE(mask.isGamePointInsideFilledArea(e.getRectPosition()));
}

TEST_F(EnemyControllerBaseTest, DeathAddsTheScoreValueAndShowsItOnlyWhenPositive) {
    struct Case {
        int scoreValue;
        int score;
        std::vector<std::string> popUps;
    };
    const Case cases[] = {{0, 0, {}}, {250, 250, {"250"}}};
    for (const Case& c : cases) {
        game->currentScore = 0;
        // Pop-ups of the previous case are removed, and the frame ended, so that the texts read
        // below belong to this kill alone.
        for (const auto& n : popUps->children()) n->destroy();
        scene.endOfFrame();
        ProbeEnemy& e = addEnemy({300, 300});
        e.scoreValue = c.scoreValue;
        area->killEnemy(&e);
        EXPECT_EQ(game->currentScore, c.score) << c.scoreValue;
        EXPECT_EQ(popUpTexts(), c.popUps) << c.scoreValue;
    }
}
