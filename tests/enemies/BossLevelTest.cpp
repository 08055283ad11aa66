// The boss damage chain and projectile, and the maggot, moth, ninja bear and royal slime rules,
// on a small level: a real scene, mask, play field and level controller, driven frame by frame.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/LevelLoadingInfoCache.h"
#include "enemies/EntitiesFactory.h"
#include "enemies/BossAttackProjectile.h"
#include "enemies/EnemyKinds.h"
#include "enemies/MaggotEnemyController.h"
#include "enemies/MothEnemyController.h"
#include "enemies/NinjaBearEnemyController.h"
#include "enemies/RoyalSlimeEnemyController.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/FrameClock.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "level/GameController.h"
#include "playfield/GlobalGameEvents.h"
#include "playfield/GameAreaManager.h"
#include "playfield/MaskImage.h"

using namespace plonk;
using engine::Vec2;

namespace {

// Drives bosses through whole fights and single rules, and compares hit points, score, counters
// and positions with numbers worked out by hand. The fixture links a play field and a switched-off
// game controller to each other; a test then adds a boss, sets its template fields, calls init(),
// and either runs frames or calls the landing, hit or projectile function directly. Values that a
// running fight would change, such as timers and counters, are set after init(). The clock, the
// global events and the template library are shared by the whole program, so tests depend on SetUp
// and TearDown to keep them apart.
constexpr float DT = 1.0f / 60.0f;
// Serves as both the goal and the boss's full hit points. The bear tests count on 75: 60 left
// means a fifth lost, 37.5 left means half.
constexpr int GOAL = 75;

/// A minion that only stands there (poo, slimes, flies of the tests).
struct TestMinion : ObstacleController {};

// The play field and the controller hold plain pointers to the mask and to each other, while the
// fixture owns the mask, the clock and the scene. The mask is declared after the scene and would
// be destroyed before it, so TearDown drops the scene explicitly first.
struct BossLevel : ::testing::Test {
    engine::FrameClock clock;
    engine::AnimationLibrary animations;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<MaskImage> mask;
    engine::Node* enemies = nullptr;
    GameAreaManager* area = nullptr;
    GameController* game = nullptr;

    void SetUp() override {
        LevelLoadingInfoCache::resetToInitialValues();
        GlobalGameEvents::clearAllGameEvents();
        engine::FrameClock::install(&clock);
        registerEnemyKinds();
        // The JSON templates below refer to this component by the same string. It is registered
        // before every test, whereas the templates are added once.
        engine::ComponentRegistry::shared().add("TestMinion", [](engine::FieldReader& f) -> std::unique_ptr<engine::Component> {
            auto m = std::make_unique<TestMinion>();
            readEnemyTemplateFields(*m, f);
            return m;
        });
        auto& lib = engine::TemplateLibrary::shared();
        // The shared library lives as long as the test program and other suites add their own
        // templates to it, so these names must be used nowhere else.
        static bool added = false;
        // std::exchange returns the old value while setting the flag, so just the first test to
        // get here adds the templates and later ones skip the block.
        if (!std::exchange(added, true)) {
            for (const char* t : {R"({"name": "TestPoo", "components": [{"type": "TestMinion", "enemyID": "PooObstacle"}]})",
                                  R"({"name": "TestMinionSlime", "components": [{"type": "TestMinion", "enemyID": "SlimeEnemy"}]})",
                                  R"({"name": "TestMoth", "tag": "Boss", "components": [{"type": "MothEnemyController", "enemyID": "MothBoss"}]})",
                                  R"({"name": "TestShot", "components": [{"type": "BossAttackProjectile"}]})"})
                for (const std::string& e : lib.addFromText(t, "test.json")) ADD_FAILURE() << e;
        }
        // The library is a member of the fixture, so the clips are loaded anew for each test. A
        // loading error is recorded as a failure but does not stop the set-up.
        for (const std::string& e : animations.loadFolder(engine::Resources::contentDirectory() + "/Animations")) ADD_FAILURE() << e;

        mask = std::make_unique<MaskImage>();
        mask->init(10);
        scene = std::make_unique<engine::Scene>("boss level");
        enemies = &scene->root().createChild("enemies");
        engine::Node& gameNode = scene->root().createChild("game");
        area = &gameNode.addComponent<GameAreaManager>();
        area->world.mask = mask.get();
        area->enemiesContainer = enemies;
        // The play field and the controller each keep their own boss flag, and both must be set;
        // the controller's follows below.
        area->isBoss = true;
        area->bossProjectile = "TestShot";
        game = &gameNode.addComponent<GameController>();
        game->setEnabled(false); // the level is set up by hand, not loaded
        game->gameAreaManager = area;
        area->world.flow = game;
        area->world.spawner = &EntitiesFactory::spawner();
        game->isBoss = true;
        // With the controller disabled nothing else fills in the goal or the hit points. The
        // hatching test relies on this goal when it expects the moth to start with 75.
        game->currentLevel.goalFillRate = GOAL;
        game->currentHp = GOAL;
    }

    void TearDown() override {
        // The scene goes first, while the mask and the clock its components may use still exist.
        // The events are cleared next so that no handler of a destroyed boss is called by a later
        // test, and the clock is uninstalled because it dies with the fixture.
        scene.reset();
        GlobalGameEvents::clearAllGameEvents();
        engine::FrameClock::install(nullptr);
    }

    // Runs n whole frames of 1/60 s, so 60 make one second. The clock moves before the components
    // update, routines follow them, and the end-of-frame work comes last.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(DT);
            scene->update();
            scene->routines().update(DT, DT);
            scene->endOfFrame();
        }
    }

    /// A boss on the field, in the roster, with the named animation set (none when empty).
    template <typename T>
    T& addBoss(Vec2 at, const std::string& animationSet = "", bool inRoster = true) {
        engine::Node& n = enemies->createChild("boss");
        n.setTag("Boss");
        // The animator goes on the node before the boss does, so it is already there when the boss
        // is created and initialised.
        if (!animationSet.empty()) n.addComponent<engine::Animator>(animations.find(animationSet));
        T& boss = n.addComponent<T>();
        // Bosses made here do not come from a spawner, so the link to the play field is set by
        // hand. init() is left to the caller, who may still have template fields to fill in.
        boss.playField = area;
        boss.setRectPosition(at);
        if (inRoster) area->enemies.push_back(&boss);
        return boss;
    }

    int countEnemies(const std::string& id) const {
        int n = 0;
        // Adds one for each match that is still alive, so a dead enemy that remains in the roster
        // does not count.
        for (EnemyControllerBase* e : area->enemies) n += e->enemyID == id && e->alive;
        return n;
    }
};

/// A boss that stands still and is always open to hits.
struct StandingBoss : BossEnemyController {};

TEST_F(BossLevel, FlashedPartGivesScoreAtOnceAndDamageWhenTheShotLands) {
    struct Case {
        float width; // of a 135-unit-high strip of the 900 x 1350 field
        int score;
        int damage;
    };
    // 711 x 135 is 95985 of 1215000 square units. The 7.9 % counts as 7 damage and 700 points,
    // with the fraction dropped, not rounded. The 0.3 % strip would drop to nothing, yet it still
    // does 1 damage and gives 10 points.
    const Case cases[] = {{711.0f, 700, 7}, {27.0f, 10, 1}}; // 7.9 % and 0.3 % of the field
    installBossProjectile(*area);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        auto& boss = addBoss<StandingBoss>({450, 900});
        boss.init();
        area->refreshBoss();
        game->currentScore = 0;
        game->currentHp = GOAL;
        area->onBossChunkAnimFinished({{0, 0}, {c.width, 0}, {c.width, 135}, {0, 135}});
        EXPECT_EQ(game->currentScore, c.score);
        EXPECT_EQ(game->currentHp, GOAL); // still in the air
        // One and a half seconds, enough for the shot to reach the boss and take off its damage.
        frames(90);
        EXPECT_EQ(game->currentHp, GOAL - c.damage);
        // The boss must be gone before the next case adds its own; the reference is not to be used
        // after this.
        boss.node().destroy();
        scene->endOfFrame();
    }
}

TEST_F(BossLevel, HomingShotNeverCatchesABossFasterThanIt) {
    auto& boss = addBoss<StandingBoss>({450, 200});
    boss.init();
    bool hit = false;
    auto& shot = scene->root().createChild("shot").addComponent<BossAttackProjectile>();
    shot.start({450, 100}, &boss, 0.2f, [&hit](float) { hit = true; });
    for (int i = 0; i < 300; ++i) {
        // The boss runs at 1200 units per second; it wraps in y far beyond the field, which the
        // shot does not care about.
        boss.setRectPosition(boss.getRectPosition() + Vec2{0.0f, 1200.0f * DT});
        // The shot is stepped by hand and no scene frame runs, so the boss moves only by the 20
        // units added above. Over 300 steps that makes 6000 units.
        shot.step(DT);
        ASSERT_TRUE(shot.isRunning) << i;
    }
    EXPECT_FALSE(hit);
    // The gap was 100 units at the start, so a larger one shows that the shot lost ground.
    EXPECT_GT(Vec2::distance(shot.position(), boss.getRectPosition()), 100.0f);
}

TEST_F(BossLevel, ShotMissesABossThatMovedAwayWhenNotHoming) {
    auto& boss = addBoss<StandingBoss>({450, 600});
    boss.shouldRedirectProjectile = false;
    boss.init();
    bool hit = false;
    auto& shot = scene->root().createChild("shot").addComponent<BossAttackProjectile>();
    shot.start({450, 100}, &boss, 0.2f, [&hit](float) { hit = true; });
    // The move has to come after start(): the shot keeps the goal it was given at launch, and ends
    // there without calling the hit callback.
    boss.setRectPosition({450, 620}); // 20 units off the goal
    // The step limit turns a shot that never ends into a failed check instead of an endless loop.
    for (int i = 0; i < 60 && shot.isRunning; ++i) shot.step(DT);
    EXPECT_FALSE(shot.isRunning);
    EXPECT_FALSE(hit);
}

TEST_F(BossLevel, ShotWaitsWhileItsBossIsSwitchedOff) {
    auto& boss = addBoss<StandingBoss>({450, 300});
    boss.init();
    bool hit = false;
    auto& shot = scene->root().createChild("shot").addComponent<BossAttackProjectile>();
    shot.start({450, 100}, &boss, 0.2f, [&hit](float) { hit = true; });
    boss.node().setActive(false);
    for (int i = 0; i < 60; ++i) shot.step(DT);
    // After a full second of steps the shot is still exactly at its launch point. Once the boss is
    // switched on again, the same flight goes on and hits.
    EXPECT_EQ(shot.position(), (Vec2{450, 100}));
    boss.node().setActive(true);
    for (int i = 0; i < 60 && shot.isRunning; ++i) shot.step(DT);
    EXPECT_TRUE(hit);
}

TEST_F(BossLevel, BearHitBeforeItsDisappearEventStaysAndShowsItsShadow) {
    engine::Node* shadow = nullptr;
    auto& bear = addBoss<NinjaBearEnemyController>({450, 700}, "NinjaBear");
    // The shadow is added before init(), so the bear can find it among its children when it sets
    // itself up.
    shadow = &bear.node().createChild("shadow");
    bear.minimumTravelDistance = 300;
    bear.init();
    bear.startWarping();
    frames(12); // 0.2 s: the clip's "Disappear" event is at 0.4 s
    ASSERT_TRUE(bear.preparingToWarp);
    ASSERT_NE(bear.warpTargetPosition, bear.getRectPosition());
    // The second number is the hit points left. The times expected below follow from 75 - 60 = 15
    // lost, not from the 10 passed first.
    GlobalGameEvents::OnBossHit(10.0f, 60.0f);
    EXPECT_FALSE(bear.preparingToWarp);
    EXPECT_EQ(bear.warpTargetPosition, (Vec2{450, 700}));
    EXPECT_TRUE(shadow->activeSelf());
    // Runs to 1.2 s in all, well past the moment of the "Disappear" event, to show that the
    // cancelled warp does not go ahead after all.
    frames(60);
    EXPECT_FALSE(bear.isWarping);
    EXPECT_TRUE(bear.isAvailableToBeHit());
    EXPECT_EQ(bear.getRectPosition(), (Vec2{450, 700}));
    EXPECT_TRUE(shadow->activeSelf());
    // 15 of 75 hit points lost: a fifth of the differences comes off.
    EXPECT_FLOAT_EQ(bear.currentWarpInterval, 3.0f - 0.2f * 2.0f);
    EXPECT_FLOAT_EQ(bear.currentWarpDuration, 2.0f - 0.2f * 1.0f);
}

TEST_F(BossLevel, VanishedBearIgnoresHitsAndCannotBeHit) {
    auto& bear = addBoss<NinjaBearEnemyController>({450, 700}, "NinjaBear");
    bear.init();
    bear.startWarping();
    frames(30); // past the "Disappear" event
    ASSERT_TRUE(bear.isWarping);
    EXPECT_FALSE(bear.isAvailableToBeHit());
    GlobalGameEvents::OnBossHit(10.0f, 60.0f);
    EXPECT_TRUE(bear.isWarping);
    // The interval keeps its starting value, so the ignored hit did not shorten the warp times
    // either.
    EXPECT_FLOAT_EQ(bear.currentWarpInterval, 3.0f);
}

TEST_F(BossLevel, BearKeepsTheFractionsOfEachTiersWarpTimes) {
    // The shipped records: the higher tiers shorten the standing time to 90, 80 and 70 %.
    const std::pair<const char*, float> tiers[] = {
        {"enemies_setup", 4.0f}, {"enemies_setup_1", 3.6f}, {"enemies_setup_2", 3.2f}, {"enemies_setup_3", 2.8f}};
    for (const auto& [file, interval] : tiers) {
        SCOPED_TRACE(file);
        std::ifstream in(engine::Resources::contentDirectory() + "/Data/" + file + ".json");
        // Exceptions are turned off, so a missing or malformed file gives a discarded document and
        // fails the check below instead of throwing.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded());
        const nlohmann::json* record = nullptr;
        for (const auto& r : doc["enemies"])
            if (r.value("enemyId", "") == "NinjaBearBoss") record = &r;
        ASSERT_NE(record, nullptr);
        auto& bear = addBoss<NinjaBearEnemyController>({450, 700}, "NinjaBear", false);
        bear.populateFromJSON(*record);
        // Set after the record is read and before init(), so that the 37.5 points lost below are
        // exactly half.
        bear.totalHP = GOAL;
        bear.init();
        EXPECT_FLOAT_EQ(bear.currentWarpInterval, interval);
        // Half the hit points lost takes half the difference off.
        GlobalGameEvents::OnBossHit(37.5f, 37.5f);
        EXPECT_FLOAT_EQ(bear.currentWarpInterval, interval - 0.5f * bear.warpIntervalDiff);
        // OnBossHit is global, so a bear left alive would also react to the hit meant for the next
        // tier.
        bear.node().destroy();
        scene->endOfFrame();
    }
}

TEST_F(BossLevel, PooCapHoldsUntilAPooIsCaughtThenTheNextDropsAtTheNextInterval) {
    auto& maggot = addBoss<MaggotEnemyController>({450, 700});
    maggot.pooPrefab = "TestPoo";
    maggot.pooSpawnInterval = 1.0f;
    maggot.init();
    // 7.5 s at one drop per second would give seven poos; the cap holds the count at six.
    frames(60 * 7 + 30); // seven intervals
    EXPECT_EQ(countEnemies("PooObstacle"), 6);
    EXPECT_EQ(maggot.poosAmount, 6);
    // Puts the timer at a known point. 20 frames bring it to 0.83 s, and 20 more to 1.17 s, past
    // the interval.
    maggot.pooSpawnTimer = 0.5f;
    for (EnemyControllerBase* e : area->enemies)
        if (e->enemyID == "PooObstacle") {
            // Only one poo is caught. Leaving the loop at once also avoids walking on through a
            // roster that the kill may have changed.
            area->killEnemy(e);
            break;
        }
    EXPECT_EQ(maggot.poosAmount, 5);
    frames(20); // the timer reaches 0.83 s: no drop yet
    EXPECT_EQ(countEnemies("PooObstacle"), 5);
    frames(20);
    EXPECT_EQ(countEnemies("PooObstacle"), 6);
}

TEST_F(BossLevel, MothHatchesWithFullHitPointsWhateverTheOverkill) {
    auto& maggot = addBoss<MaggotEnemyController>({450, 700});
    engine::Node& body = maggot.node().createChild("body");
    for (int i = 0; i < 2; ++i) {
        engine::Node& piece = body.createChild("piece");
        piece.transform().position = {-60.0f * static_cast<float>(i + 1), 0.0f};
        piece.addComponent<MaggotBodyEnemyController>().playField = area;
    }
    maggot.mothPrefab = "TestMoth";
    maggot.pooPrefab = "TestPoo";
    maggot.init();
    area->refreshBoss();
    // Stops the test here if init() did not find both pieces, because they are indexed below.
    ASSERT_EQ(maggot.bodyPieces.size(), 2u);
    game->currentHp = 3;
    area->onBossProjectileReached(0.2f); // 20 damage: 17 beyond zero
    EXPECT_FALSE(maggot.alive);
    frames(60); // one piece gone
    // The pieces go from the tail: the one at -120 dies before the one at -60.
    EXPECT_FALSE(maggot.bodyPieces[1]->alive);
    EXPECT_TRUE(maggot.bodyPieces[0]->alive);
    EXPECT_LT(game->currentHp, 0);
    frames(70);
    EXPECT_FALSE(maggot.node().activeSelf());
    ASSERT_NE(area->currentBoss, nullptr);
    EXPECT_EQ(area->currentBoss->enemyID, "MothBoss");
    // The hit points were at 3 - 20 = -17. The moth starts from the full 75, not from 75 - 17.
    EXPECT_EQ(game->currentHp, GOAL);
    EXPECT_TRUE(area->inputEnabled);
}

TEST_F(BossLevel, RoyalSlimeLandingRespectsItsCapAndMinimumScale) {
    struct Case {
        float scale;
        int active;
        int cap;
        int thrown;
        float scaleAfterLanding;
    };
    // With one place free under the cap, one slime is thrown and the scale drops by 0.1. From 0.35
    // that drop would give 0.25, so the floor of 0.3 applies, and three are thrown although ten
    // places are free. At the cap nothing is thrown and the size stays.
    const Case cases[] = {{1.0f, 3, 4, 1, 0.9f}, {0.35f, 0, 10, 3, 0.3f}, {1.0f, 4, 4, 0, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        auto& slime = addBoss<RoyalSlimeEnemyController>({450, 700});
        slime.slimeEnemyPrefab = "TestMinionSlime";
        slime.setScale(c.scale);
        slime.init();
        slime.isJumping = false;
        slime.activeSlimesAmount = c.active;
        slime.slimesAmountCap = c.cap;
        slime.jumpInterval = 100.0f;
        // Slimes thrown in earlier cases may still be on the field, so only the difference is
        // compared.
        int before = countEnemies("SlimeEnemy");
        slime.onJumpCompleted();
        EXPECT_EQ(countEnemies("SlimeEnemy") - before, c.thrown);
        EXPECT_EQ(slime.activeSlimesAmount, c.active + c.thrown);
        EXPECT_NEAR(slime.getScale(), c.scaleAfterLanding, 1e-5f);
        slime.node().destroy();
        scene->endOfFrame();
    }
}

TEST_F(BossLevel, RoyalSlimeGrowsBackToItsStartingSize) {
    auto& slime = addBoss<RoyalSlimeEnemyController>({450, 700});
    slime.slimeEnemyPrefab = "TestMinionSlime";
    slime.init();
    slime.isJumping = false;
    // Long enough that no second jump changes the scale while the growth is measured.
    slime.jumpInterval = 100.0f;
    slime.activeSlimesAmount = 3;
    slime.slimesAmountCap = 4;
    slime.onJumpCompleted();
    ASSERT_NEAR(slime.getScale(), 0.9f, 1e-5f);
    frames(60);
    // Growth is 0.05 per second. The tolerance is just over one frame's growth, about 0.0008.
    EXPECT_NEAR(slime.getScale(), 0.95f, 1e-3f);
    frames(62);
    // The missing 0.1 takes 120 frames. By frame 122 unchecked growth would have passed 1.0, so
    // this also shows that it stops there.
    EXPECT_FLOAT_EQ(slime.getScale(), 1.0f);
    GlobalGameEvents::OnEnemyKilled("SlimeEnemy");
    // Three active plus the one thrown on landing made four; the kill event takes one off.
    EXPECT_EQ(slime.activeSlimesAmount, 3);
}

} // namespace
