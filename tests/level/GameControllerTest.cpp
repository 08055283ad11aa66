// Level flow: the end-of-level bonus, the goal threshold, lives across a restart, and boss
// damage from captured pieces.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Log.h"
#include "level/ScoreUtils.h"
#include "playfield/LevelTestSupport.h"

using engine::Vec2;
using plonk::GameController;
using plonk::LevelLoadingInfoCache;
using plonk::ScoreUtils;

namespace {

class GameControllerTest : public plonk::testing::LevelFixture {
protected:
    // Makes the loaded level a boss level without going through level loading. The game and the
    // area each hold their own isBoss flag, so both are set together. The goal is 75, and hp
    // stands in for the boss's remaining hit points.
    void bossLevel(int hp) {
        game->isBoss = area->isBoss = true;
        game->currentLevel.goalFillRate = 75;
        game->currentHp = hp;
    }
};

/// An axis-parallel rectangle from the bottom edge.
std::vector<Vec2> piece(float x0, float x1, float height) { return {{x0, 0}, {x0, height}, {x1, height}, {x1, 0}}; }

} // namespace

TEST(ScoreUtilsTest, EndLevelBonusRisesInStepsOfFivePercent) {
    // The cases sit on both sides of the band edges. One percent is worth 200 up to 5 (1000), 400
    // up to 10 (3000), 600 up to 15 (6000), 800 up to 20 (10000) and 1000 up to 24 (14000); 25
    // expects 15200. Zero or less gives no bonus.
    const std::pair<int, int> cases[] = {{-3, 0},    {0, 0},      {1, 200},    {5, 1000},   {6, 1400},   {7, 1800},
                                         {10, 3000}, {11, 3600},  {15, 6000},  {16, 6800},  {20, 10000}, {21, 11000},
                                         {24, 14000}, {25, 15200}, {30, 20200}};
    for (auto [percent, bonus] : cases) EXPECT_EQ(ScoreUtils::calculateEndLevelBonusScore(percent), bonus) << percent;
}

TEST_F(GameControllerTest, GoalIsReachedByWholePercentsOnly) {
    struct Case {
        float fill;
        bool completes;
    };
    // 0.799 is 79 whole percents and must not complete the level, so a fill rounded to the nearest
    // percent would fail here.
    const Case cases[] = {{0.799f, false}, {0.80f, true}, {0.805f, true}};
    for (const Case& c : cases) {
        // The 0.80 case leaves the game paused. Without this reset the 0.805 case would pass even
        // if its move did nothing.
        game->gamePaused = false;
        area->enemies.clear();
        addEnemy({100, 1000}); // a counted enemy still about
        area->startInput();
        game->processCompletedMove(c.fill);
        EXPECT_EQ(game->gamePaused, c.completes) << c.fill;
        EXPECT_EQ(area->inputEnabled, !c.completes) << c.fill;
    }
}

TEST_F(GameControllerTest, LevelCompleteAddsTheBonusForWholePercentsAboveTheGoal) {
    game->currentLevel.goalFillRate = 1;
    addEnemy({100, 1000});
    capture(piece(100, 410, 500)); // 12.76 percent: 11 above the goal
    EXPECT_TRUE(game->gamePaused);
    // 12.76 percent counts as 12 whole percents, worth 1200. The bonus is looked up for 12 - 1 =
    // 11 percent above the goal, which is 3600.
    EXPECT_EQ(game->currentScore, 1200 + 3600);
    EXPECT_EQ(LevelLoadingInfoCache::cachedScore, 4800);
    EXPECT_EQ(LevelLoadingInfoCache::cachedLivesAmount, 3);
}

TEST_F(GameControllerTest, RestartAfterLosingTwoLivesStartsWithOneAndTheStartingScore) {
    // The cached score is what the player had when the level began; the 1700 below includes points
    // earned since then.
    LevelLoadingInfoCache::cachedScore = 500;
    game->lives = 3;
    game->currentScore = 1700;
    game->loseLife();
    game->loseLife();
    EXPECT_EQ(game->lives, 1);
    EXPECT_FALSE(game->gamePaused);
    game->restartLevel();
    // A restart keeps the loss of lives but drops the level's points: one life goes into the cache
    // while the cached score stays 500. loadLevel then reads both back and switches input on
    // again.
    EXPECT_EQ(LevelLoadingInfoCache::cachedLivesAmount, 1);
    EXPECT_EQ(LevelLoadingInfoCache::cachedScore, 500);
    EXPECT_FALSE(area->inputEnabled);

    engine::LogCapture log; // no episodes are loaded: the level falls back to a default
    game->loadLevel();
    EXPECT_EQ(game->lives, 1);
    EXPECT_EQ(game->currentScore, 500);
    EXPECT_TRUE(area->inputEnabled);
}

TEST_F(GameControllerTest, LosingTheLastLifePausesTheGame) {
    game->lives = 1;
    game->loseLife();
    EXPECT_TRUE(game->isGameOver());
    EXPECT_TRUE(game->gamePaused);
}

TEST_F(GameControllerTest, RestoreLifeNeverGoesAboveThree) {
    for (int before = 0; before <= 3; ++before) {
        // -1 is a marker that shows whether restoreLife wrote to the cache. With three lives
        // already there is nothing to restore, so the marker must survive.
        LevelLoadingInfoCache::cachedLivesAmount = -1;
        game->lives = before;
        game->restoreLife();
        EXPECT_EQ(game->lives, std::min(before + 1, GameController::MAX_LIVES)) << before;
        EXPECT_EQ(LevelLoadingInfoCache::cachedLivesAmount, before < 3 ? before + 1 : -1) << before;
    }
}

TEST_F(GameControllerTest, BossPieceScoresAndDamagesByWholePercents) {
    struct Case {
        std::vector<Vec2> chunk;
        int score;
        int damage;
    };
    // A piece under one percent still gives 10 points and one point of damage. Above that the
    // fraction is dropped: 23.89 percent gives 23 damage and 2300 points.
    const Case cases[] = {
        {piece(100, 170, 70), 10, 1},      // 0.40 percent
        {piece(0, 450, 645), 2300, 23},    // 23.89 percent
    };
    std::vector<std::pair<float, float>> hits;
    plonk::GlobalGameEvents::onBossHitEvent.add([&](float damage, float hp) { hits.emplace_back(damage, hp); });
    for (const Case& c : cases) {
        bossLevel(75);
        game->currentScore = 0;
        // One listener serves both cases, so the hits of the case before must go or the comparison
        // below would see two.
        hits.clear();
        // Called directly, this stands for the end of the flash, the moment at which a boss piece
        // scores and does its damage.
        area->onBossChunkAnimFinished(c.chunk);
        EXPECT_EQ(game->currentScore, c.score) << c.damage;
        EXPECT_EQ(game->currentHp, 75 - c.damage);
        // The event carries the damage and then the hit points left: (1, 74) for the first piece
        // and (23, 52) for the second.
        EXPECT_EQ(hits, (std::vector<std::pair<float, float>>{{static_cast<float>(c.damage), static_cast<float>(75 - c.damage)}}));
        EXPECT_TRUE(popUpTexts().empty()) << "no pop-up for a boss piece";
    }
}

TEST_F(GameControllerTest, BossIsDefeatedAtZeroHitPoints) {
    int defeated = 0, hit = 0;
    plonk::GlobalGameEvents::onBossDefeatedEvent.add([&] { ++defeated; });
    plonk::GlobalGameEvents::onBossHitEvent.add([&](float, float) { ++hit; });
    bossLevel(5);
    // 4.9 percent counts as 4 damage, so 5 - 4 leaves one hit point.
    game->processCompletedMove(0.049f);
    EXPECT_EQ(game->currentHp, 1);
    EXPECT_EQ(hit, 1);
    EXPECT_TRUE(area->inputEnabled);
    game->processCompletedMove(0.001f);
    EXPECT_EQ(game->currentHp, 0) << "at least one point per piece";
    EXPECT_EQ(defeated, 1);
    // The piece that beats the boss raises the defeated event in place of a hit event, so the
    // count stays at one.
    EXPECT_EQ(hit, 1);
    EXPECT_FALSE(area->inputEnabled);
    EXPECT_FALSE(game->gamePaused) << "the boss decides what follows";
}

TEST_F(GameControllerTest, NothingLandsOnABeatenBoss) {
    int defeated = 0, hit = 0;
    plonk::GlobalGameEvents::onBossDefeatedEvent.add([&] { ++defeated; });
    plonk::GlobalGameEvents::onBossHitEvent.add([&](float, float) { ++hit; });
    bossLevel(3);
    drawing({{450, 0}, {450, 10}, {450, 20}, {450, 30}}); // a second line on its way when the boss falls
    // Five damage against three hit points gives -2: hit points are not held at zero. Had the
    // later 10 percent counted too, they would stand at -12.
    game->processCompletedMove(0.05f);
    ASSERT_EQ(defeated, 1);
    EXPECT_FALSE(area->hasStartedDrawing) << "the line being drawn is given up";
    EXPECT_TRUE(area->linePoints.empty());
    EXPECT_FALSE(area->isMoving);
    // Gives the character time to move, so that any path left over from the abandoned line would
    // show.
    steps(40);
    EXPECT_TRUE(area->linePoints.empty()) << "the character does not set off again";

    game->processCompletedMove(0.10f); // a projectile already in the air
    EXPECT_EQ(game->currentHp, -2) << "only the winning piece's damage counts";
    EXPECT_EQ(defeated, 1) << "the boss is beaten once";
    EXPECT_EQ(hit, 0);
}

TEST_F(GameControllerTest, BossMoveCapturesNothing) {
    bossLevel(75);
    addEnemy({100, 1000});
    capture(piece(100, 410, 500));
    EXPECT_EQ(mask.getFillRate(), 0.0f);
    EXPECT_EQ(game->currentScore, 0) << "the score comes when the flash ends";
    EXPECT_EQ(game->currentHp, 75);
}

TEST_F(GameControllerTest, EpisodeBonusFollowsTheBossLevelAfterOneSecond) {
    auto episode = std::make_shared<plonk::EpisodeDataEntry>();
    episode->episodeEndBonusScore = 5000;
    game->currentEpisode = episode;
    LevelLoadingInfoCache::currentEpisodeLevelAmount = 10;
    // Indexes start at zero, so 9 of 10 is the episode's last level, where the episode bonus falls
    // due.
    LevelLoadingInfoCache::currentLevelIndex = 9;
    bossLevel(0);
    game->currentScore = 700;
    game->bossTriggerLevelComplete();
    EXPECT_EQ(game->currentScore, 700) << "no end bonus on a boss level";
    EXPECT_EQ(LevelLoadingInfoCache::cachedScore, 700);
    // A step of no length lets the routine start its wait. The steps of 0.75 and 0.25 then add up
    // to exactly one second, with the score checked just before and at the end.
    scene.routines().update(0.0f, 0.0f);
    scene.routines().update(0.75f, 0.75f);
    EXPECT_EQ(game->currentScore, 700);
    scene.routines().update(0.25f, 0.25f);
    EXPECT_EQ(game->currentScore, 5700);
}
