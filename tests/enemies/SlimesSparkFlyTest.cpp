// Slimes, their trails, the pink slime's rage, the spark on the border and the fly, each on a real
// field: a scene with the play field's roster, a 900 x 1350 mask and templates made for the test.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "data/LevelLoadingInfoCache.h"
#include "enemies/EntitiesFactory.h"
#include "enemies/EnemyKinds.h"
#include "enemies/FlyEnemyController.h"
#include "enemies/PinkSlimeEnemyController.h"
#include "enemies/SlimeEnemyController.h"
#include "enemies/SludgeController.h"
#include "enemies/SparkEnemyController.h"
#include "engine/FrameClock.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "geometry/EdgesUtils.h"
#include "level/GameController.h"
#include "playfield/GlobalGameEvents.h"
#include "playfield/GameAreaManager.h"
#include "playfield/MaskImage.h"

using engine::Vec2;

namespace plonk {
namespace {

// Shared field for the tests below. SetUp builds and wires the play field, spawn puts an enemy on
// it through the area, and run moves the enemies frame by frame. A test that needs no field
// movement calls the enemy's own methods or raises a global event instead.
class SlimesSparkFly : public ::testing::Test {
protected:
    engine::FrameClock clock;
    engine::Scene scene{"enemies"};
    MaskImage mask;
    // Both pointers are null until SetUp has added the components to the game node; the tests only
    // borrow them.
    GameAreaManager* area = nullptr;
    GameController* game = nullptr;

    void SetUp() override {
        LevelLoadingInfoCache::resetToInitialValues();
        engine::FrameClock::install(&clock);
        // With a fixed seed the random headings and stay times come out the same in each run, so a
        // failure can be repeated.
        engine::Random::shared().setSeed(7);
        // The templates below name their components by type text, so the kinds are registered
        // before any template is added or spawned.
        registerEnemyKinds();
        auto& lib = engine::TemplateLibrary::shared();
        const char* templates[] = {
            R"({"name": "TestSlime", "components": [{"type": "SlimeEnemyController", "enemyID": "SlimeEnemy",
                "sludgePrefabs": ["TestSludge"], "sludgesSpawnTimeVariation": 0}]})",
            R"({"name": "TestPinkSlime", "components": [{"type": "PinkSlimeEnemyController", "enemyID": "PinkSlimeEnemy",
                "sludgePrefabs": ["TestSludge"]}]})",
            R"({"name": "TestSludge", "components": [{"type": "SludgeController", "enemyID": "Sludge", "canBeKilled": false,
                "shouldSlowDownPlayer": true, "moveDuration": 0, "stayDuration": 2, "shouldFade": true}]})",
            R"({"name": "TestSpark", "components": [{"type": "SparkEnemyController", "enemyID": "SparkEnemy",
                "colliderRadius": 35, "shouldDetectUserMoveStart": true}]})",
            R"({"name": "TestFly", "components": [{"type": "FlyEnemyController", "enemyID": "FlyEnemy", "colliderRadius": 30}]})",
        };
        // The shared library outlives the test; the templates are added once.
        if (!lib.has("TestSlime"))
            for (const char* t : templates)
                for (const std::string& e : lib.addFromText(t, "test.json")) ADD_FAILURE() << e;
        mask.init(10);
        engine::Node& gameNode = scene.root().createChild("game");
        area = &gameNode.addComponent<GameAreaManager>();
        area->world.mask = &mask;
        area->enemiesContainer = &scene.root().createChild("enemies");
        // The area and the game controller point at each other, so both components are created
        // before the links are set. The mask is linked by address too, so fills made later through
        // the fixture's mask are the ones the enemies meet.
        game = &gameNode.addComponent<GameController>();
        game->gameAreaManager = area;
        area->world.flow = game;
        area->world.spawner = &EntitiesFactory::spawner();
    }

    void TearDown() override {
        // Handlers on the global events are not tied to one test. Left in place, an enemy of this
        // test would still be called when the next one raises an event.
        GlobalGameEvents::clearAllGameEvents();
        // The installed clock is a member of this fixture and dies with it, so the global pointer
        // is taken back first.
        engine::FrameClock::install(nullptr);
    }

    /// The enemy of that template, or null when the template is missing or of another kind (the
    /// caller asserts, so a fault ends that test instead of crashing the rest).
    template <typename T>
    T* spawn(const std::string& name, Vec2 at) {
        return dynamic_cast<T*>(area->spawnEnemy(name, at));
    }

    /// Runs the play field's enemy pass for `frames` frames of `dt` seconds.
    void run(float dt, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The clock goes first so that the enemy pass works with this frame's length. As an
            // example, run(0.02f, 20) makes 20 passes and 0.4 s of game time.
            clock.advance(dt);
            area->moveEnemies();
        }
    }

    // Picks the trails out of the mixed roster by their dynamic type. The list is built anew on
    // each call, so call it again after a run; it does not follow later changes.
    std::vector<SludgeController*> sludges() const {
        std::vector<SludgeController*> out;
        for (EnemyControllerBase* e : area->enemies)
            if (auto* s = dynamic_cast<SludgeController*>(e)) out.push_back(s);
        return out;
    }
};

TEST_F(SlimesSparkFly, ThrownSlimeSwellsAtHalfWayAndLandsWithinTwentyUnits) {
    struct Case { float startScale; };
    // Two start scales show that the swell is relative to the slime's own size: 1.0 peaks at 1.5
    // and 0.8 at 1.2.
    for (Case c : {Case{1.0f}, Case{0.8f}}) {
        auto* slime = spawn<SlimeEnemyController>("TestSlime", {100, 600});
        ASSERT_NE(slime, nullptr);
        slime->setScale(c.startScale);
        slime->setInitialJumpPosition({500, 600}, 500.0f);
        // 10 units a frame: the half-way point (200 to go) after 20 frames.
        run(0.02f, 20);
        EXPECT_TRUE(slime->isJumping);
        EXPECT_NEAR(slime->getScale(), 1.5f * c.startScale, 1e-3f);
        // In flight the depth is 400 less than on the ground, here 600 - 400 = 200; after landing
        // it equals y again.
        EXPECT_NEAR(slime->node().transform().depth, slime->getRectPosition().y - 400.0f, 1e-3f);
        run(0.02f, 18); // 20 units to go: not yet within 20
        EXPECT_TRUE(slime->isJumping);
        run(0.02f, 1);
        EXPECT_FALSE(slime->isJumping);
        EXPECT_FLOAT_EQ(slime->getScale(), c.startScale);
        // The slime lands where it is once less than 20 units remain and is not moved onto the
        // target: 39 frames of 10 units from x = 100 give 490, not 500.
        EXPECT_NEAR(slime->getRectPosition().x, 490.0f, 1e-2f);
        EXPECT_FLOAT_EQ(slime->node().transform().depth, slime->getRectPosition().y);
        area->removeEnemy(slime);
    }
}

TEST_F(SlimesSparkFly, SlimeDropsOneTrailPerSecondWhateverTheFrameLength) {
    for (float dt : {0.05f, 0.35f}) {
        // Empties the roster of the previous pass, so that the count at the end holds only this
        // slime's trails.
        area->enemies.clear();
        auto* slime = spawn<SlimeEnemyController>("TestSlime", {450, 675});
        ASSERT_NE(slime, nullptr);
        slime->sludgesSpawnInterval = 1.0f;
        slime->sludgesStayDuration = 20.0f; // keep every trail in the roster
        slime->currentSludgesSpawnTime = 1.0f;
        // Both frame lengths cover the same 3.15 s, as 63 frames or as 9. Rounding matters because
        // the float quotient may fall just below the whole number, and a plain cast would then
        // lose a frame.
        run(dt, static_cast<int>(std::lround(3.15f / dt)));
        EXPECT_EQ(sludges().size(), 3u) << "frame time " << dt;
    }
}

TEST_F(SlimesSparkFly, TrailStaysBetweenOneAndAHalfAndTwoAndAHalfSeconds) {
    auto* slime = spawn<SlimeEnemyController>("TestSlime", {450, 675});
    ASSERT_NE(slime, nullptr);
    slime->sludgesStayDuration = 2.0f;
    // The range is the full width centred on the stay time, so 2 with a range of 1 gives 1.5 to
    // 2.5, not 1 to 3.
    slime->sludgesStayDurationVariationRange = 1.0f;
    slime->node().transform().scale = {0.7f, 0.7f};
    // Both start outside the expected range, so the first trail replaces them. With no trails at
    // all they would keep these values and the checks below would fail.
    float lo = 10.0f, hi = 0.0f;
    // Spawned directly and without a frame, so no trail ages or leaves the roster before it is
    // measured.
    for (int i = 0; i < 200; ++i) slime->spawnSludge();
    for (SludgeController* s : sludges()) {
        lo = std::min(lo, s->stayDuration);
        hi = std::max(hi, s->stayDuration);
        EXPECT_FLOAT_EQ(s->getScale(), 0.7f);
    }
    EXPECT_GE(lo, 1.5f);
    EXPECT_LE(hi, 2.5f);
    // These two show that the times really spread over the range; a constant 2.0 would pass the
    // two checks above.
    EXPECT_LT(lo, 1.6f);
    EXPECT_GT(hi, 2.4f);
}

TEST_F(SlimesSparkFly, SludgeSlidesThenLiesUntilItsTimeIsStrictlyPast) {
    // framesInRoster is the last frame count at which the sludge is still listed, and slid is the
    // whole distance it has moved along x by then.
    struct Case { float stay; float move; Vec2 speed; int framesInRoster; float slid; };
    // Frames of a quarter second; the timer is advanced before both tests.
    const Case cases[] = {
        {2.0f, 0.0f, {0, 0}, 8, 0.0f},     // at exactly 2 s it is still there
        {1.0f, 0.5f, {100, 0}, 4, 25.0f},  // slides during the first frame only (timer 0.25 < 0.5)
        {1.1f, 0.6f, {100, 0}, 4, 50.0f},
    };
    for (const Case& c : cases) {
        area->enemies.clear();
        auto* s = spawn<SludgeController>("TestSludge", {300, 300});
        ASSERT_NE(s, nullptr);
        s->stayDuration = c.stay;
        s->moveDuration = c.move;
        s->setSpeed(c.speed);
        run(0.25f, c.framesInRoster);
        ASSERT_EQ(sludges().size(), 1u) << c.stay;
        EXPECT_TRUE(s->alive);
        EXPECT_NEAR(s->getRectPosition().x - 300.0f, c.slid, 1e-3f);
        // One more frame takes the timer past the stay time: 2.25 s against 2, or 1.25 s against 1
        // and 1.1. Quarter seconds are exact in floating point, so the equal case is a true tie.
        run(0.25f, 1);
        EXPECT_TRUE(sludges().empty()) << c.stay;
        EXPECT_FALSE(s->alive);
    }
}

TEST_F(SlimesSparkFly, SlimeDirectionsAndTheSpeedAppliedAtTheFirstTurn) {
    auto* slime = spawn<SlimeEnemyController>("TestSlime", {450, 675});
    ASSERT_NE(slime, nullptr);
    slime->speed = 150.0f;
    struct Case { int code; Vec2 v; };
    // Codes 0 to 3 mean up, right, down and left. A code outside that range, such as 7 or -1,
    // falls back to right.
    for (Case c : {Case{0, {0, 150}}, Case{1, {150, 0}}, Case{2, {0, -150}}, Case{3, {-150, 0}}, Case{7, {150, 0}}, Case{-1, {150, 0}}}) {
        slime->setDirection(c.code);
        EXPECT_EQ((Vec2{slime->speedX, slime->speedY}), c.v) << c.code;
    }

    // The record sets a start direction; the placement only a speed.
    SlimeEnemyController fresh;
    // The fraction is cut off, so 2.9 becomes 2, which is down. The second read changes the speed
    // but names no direction, so the velocity keeps the 100 of the first read.
    fresh.populateFromJSON(nlohmann::json::parse(R"({"speed": 100, "initialDirection": 2.9})"));
    fresh.populateFromJSON(nlohmann::json::parse(R"({"speed": 300, "changeDirectionInterval": 1})"));
    EXPECT_TRUE(fresh.hadInitialDirection);
    EXPECT_EQ((Vec2{fresh.speedX, fresh.speedY}), (Vec2{0, -100}));

    auto* placed = spawn<SlimeEnemyController>("TestSlime", {450, 675});
    ASSERT_NE(placed, nullptr);
    placed->populateFromJSON(nlohmann::json::parse(R"({"speed": 100, "initialDirection": 0})"));
    placed->populateFromJSON(nlohmann::json::parse(R"({"speed": 300, "changeDirectionInterval": 1})"));
    // init must keep a direction that was read from the data instead of drawing a new one.
    placed->init();
    EXPECT_EQ((Vec2{placed->speedX, placed->speedY}), (Vec2{0, 100}));
    // The turn comes only once the counter is strictly past the interval.
    run(0.25f, 4);
    // Four quarter seconds make the counter equal to the interval, which is not yet past it, so
    // the old speed of 100 still holds.
    EXPECT_FLOAT_EQ(placed->moveTimeCounter, 1.0f);
    EXPECT_FLOAT_EQ(std::hypot(placed->speedX, placed->speedY), 100.0f);
    run(0.25f, 1);
    // At 1.25 s the turn comes, and the counter restarts from 0 without keeping the extra 0.25.
    // The new heading is random, so only the length of the velocity is checked, now 300.
    EXPECT_FLOAT_EQ(placed->moveTimeCounter, 0.0f);
    EXPECT_FLOAT_EQ(std::hypot(placed->speedX, placed->speedY), 300.0f);
}

TEST_F(SlimesSparkFly, PinkSlimeRagesOnlyOverGreenSlimesAndFirstOnAnAxis) {
    auto* pink = spawn<PinkSlimeEnemyController>("TestPinkSlime", {450, 675});
    ASSERT_NE(pink, nullptr);
    pink->populateFromJSON(nlohmann::json::parse(R"({"speed": 150, "berserkStateSpeed": 400, "berserkStateDuration": 2,
        "enableDiagonalMovementOnBerserk": true, "changeDirectionInterval": 0.2})"));

    // The rage is keyed to the exact enemy ID: this kill leaves the slime calm, while the green
    // one below starts the rage within the call, with no frame run.
    GlobalGameEvents::OnEnemyKilled("SlimeEnemy");
    EXPECT_FALSE(pink->isBerserkState);
    EXPECT_FLOAT_EQ(pink->speed, 150.0f);

    GlobalGameEvents::OnEnemyKilled("SlimeEnemyGreen");
    EXPECT_TRUE(pink->isBerserkState);
    EXPECT_FLOAT_EQ(pink->speed, 400.0f);
    EXPECT_TRUE(pink->speedX == 0.0f || pink->speedY == 0.0f) << "first berserk heading is on an axis";
    EXPECT_FLOAT_EQ(std::hypot(pink->speedX, pink->speedY), 400.0f);

    // From its next turns on, it may run diagonally.
    bool diagonal = false;
    // Headings are random, so up to 40 draws are allowed for a diagonal to turn up. The length
    // must stay 400 on each draw; a full 400 on both axes would give about 566.
    for (int i = 0; i < 40 && !diagonal; ++i) {
        pink->randomiseSpeed();
        diagonal = pink->speedX != 0.0f && pink->speedY != 0.0f;
        EXPECT_NEAR(std::hypot(pink->speedX, pink->speedY), 400.0f, 1e-2f);
    }
    EXPECT_TRUE(diagonal);
}

TEST_F(SlimesSparkFly, AnotherGreenSlimeCaughtRestartsTheRage) {
    auto* pink = spawn<PinkSlimeEnemyController>("TestPinkSlime", {450, 675});
    ASSERT_NE(pink, nullptr);
    // The long turn interval keeps ordinary turns out of the 3.5 s this test runs.
    pink->populateFromJSON(nlohmann::json::parse(R"({"speed": 150, "berserkStateDuration": 2, "changeDirectionInterval": 100})"));
    GlobalGameEvents::OnEnemyKilled("SlimeEnemyGreen");
    run(0.25f, 6); // 1.5 s of rage
    GlobalGameEvents::OnEnemyKilled("SlimeEnemyGreen");
    EXPECT_FLOAT_EQ(pink->berserkStateCounter, 0.0f);
    // 1.75 s after the second catch the rage still holds. Had the counter gone on from 1.5 s, it
    // would have ended after two of these frames.
    run(0.25f, 7);
    EXPECT_TRUE(pink->isBerserkState);
    run(0.25f, 1); // 2 s after the second catch
    // The rage ends when the counter reaches its duration, unlike a sludge, which stays through
    // the tie. Leaving it also brings the velocity back to the calm speed at once.
    EXPECT_FALSE(pink->isBerserkState);
    EXPECT_FLOAT_EQ(pink->speed, 150.0f);
    EXPECT_FLOAT_EQ(std::hypot(pink->speedX, pink->speedY), 150.0f);

    // A dead pink slime no longer listens.
    pink->handleDeath();
    GlobalGameEvents::OnEnemyKilled("SlimeEnemyGreen");
    EXPECT_FALSE(pink->isBerserkState);
}

// Adds access to the border the spark runs on. The polygon is read from the mask at each call, so
// after a fill an index found earlier may name another vertex; look it up again with indexOf,
// which gives -1 when no vertex matches exactly.
class SparkOnBorder : public SlimesSparkFly {
protected:
    const VertexList& polygon() const { return mask.getUnfilledAreaEdges(); }
    int indexOf(Vec2 v) const {
        for (size_t i = 0; i < polygon().size(); ++i)
            if (polygon()[i] == v) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(SparkOnBorder, BetweenTwoVerticesHeadsForTheEdgesEndWhenClockwise) {
    Vec2 a = polygon()[0], b = polygon()[1];
    auto* spark = spawn<SparkEnemyController>("TestSpark", (a + b) * 0.5f);
    ASSERT_NE(spark, nullptr);
    // Spawning already chooses the target. Clockwise means rising index, so from the middle of the
    // edge between 0 and 1 the spark heads for 1, and the other way for 0.
    EXPECT_EQ(spark->targetIndex, 1);
    spark->clockwise = false;
    spark->findCurrentTargetIndex();
    EXPECT_EQ(spark->targetIndex, 0);
    // Off the border: vertex 0.
    spark->clockwise = true;
    spark->setRectPosition({450, 675});
    spark->findCurrentTargetIndex();
    EXPECT_EQ(spark->targetIndex, 0);
}

TEST_F(SparkOnBorder, TurnsTheShorterWayToTheLineStartAndCounterClockwiseOnATie) {
    auto* spark = spawn<SparkEnemyController>("TestSpark", {450, 0});
    ASSERT_NE(spark, nullptr);
    struct Case { Vec2 start; bool expectedClockwise; };
    // The border is 4500 long; the point opposite (450, 1350) is 2250 away both ways.
    Vec2 nearForward = polygon()[static_cast<size_t>(spark->targetIndex)];
    // A step of -1 from the target gives the vertex just behind the spark, which is nearest when
    // it turns counter-clockwise.
    Vec2 nearBackward = polygon()[static_cast<size_t>(EdgesUtils::getNextIndex(polygon(), spark->targetIndex, -1))];
    for (Case c : {Case{{450, 1350}, false}, Case{nearForward, true}, Case{nearBackward, false}}) {
        // Starts each case from the opposite flag, so a spark that ignored the event would fail.
        spark->clockwise = !c.expectedClockwise;
        GlobalGameEvents::DispatchOnMoveStarted(c.start);
        EXPECT_EQ(spark->clockwise, c.expectedClockwise) << c.start.x << "," << c.start.y;
    }
}

TEST_F(SparkOnBorder, CaughtOnTheRemovedBorderAndRetargetsWhenNot) {
    // Capture the lower-left corner: the line leaves the left side at (0, 200) and meets the
    // bottom at (50, 0).
    std::vector<Vec2> line{{0, 200}, {50, 200}, {50, 0}};
    auto* spark = spawn<SparkEnemyController>("TestSpark", {100, 0});
    ASSERT_NE(spark, nullptr);
    spark->clockwise = true;
    spark->findCurrentTargetIndex();
    // Which flag leads to the corner depends on the order of the polygon's vertices, so the test
    // tries one and then the other instead of relying on it.
    if (polygon()[static_cast<size_t>(spark->targetIndex)] != Vec2{0, 0}) {
        spark->clockwise = false;
        spark->findCurrentTargetIndex();
    }
    ASSERT_EQ(polygon()[static_cast<size_t>(spark->targetIndex)], (Vec2{0, 0}));

    mask.fillRegion(line);
    // Taken as a copy, so the checks below work on the border piece of this one fill.
    VertexList chunk = mask.getLastFilledAreaEdges();
    struct Case { Vec2 at; bool caught; };
    // The ends of the removed piece, (50, 0) and (0, 200), count as caught although the new border
    // also passes through them.
    for (Case c : {Case{{20, 0}, true}, Case{{50, 0}, true}, Case{{0, 200}, true}, Case{{100, 0}, false}, Case{{0, 600}, false}}) {
        SparkEnemyController probe;
        probe.setRectPosition(c.at);
        EXPECT_EQ(probe.checkEnemyShouldBeKilled(chunk), c.caught) << c.at.x << "," << c.at.y;
    }

    ASSERT_FALSE(spark->checkEnemyShouldBeKilled(chunk));
    // The spark was heading for (0, 0), which the fill has removed. After the grid change it must
    // choose again, and the next target on its way is (50, 0).
    spark->handleGridChange();
    run(0.01f, 1);
    EXPECT_EQ(spark->targetPoint, (Vec2{50, 0}));
    EXPECT_LT(spark->getRectPosition().x, 100.0f);
    run(0.05f, 3);
    EXPECT_NE(indexOf({50, 200}), -1);
    EXPECT_EQ(spark->targetPoint, (Vec2{50, 200})) << "turned the new corner";
}

TEST_F(SparkOnBorder, TouchesOnlyTheLineStart) {
    auto* spark = spawn<SparkEnemyController>("TestSpark", {450, 0});
    ASSERT_NE(spark, nullptr);
    struct Case { std::vector<Vec2> line; bool hit; };
    // The spark sits at (450, 0) with radius 35, and only the first point of the line counts: 30
    // away touches, 35 does not, and a tip right on the spark is ignored.
    const Case cases[] = {
        {{}, false},
        {{{450, 30}}, true},
        {{{450, 35}, {450, 10}, {450, 0}}, false}, // a start exactly one radius away does not touch
        {{{300, 0}, {300, 10}, {450, 10}}, false},  // only the tip is near
    };
    for (const Case& c : cases) EXPECT_EQ(spark->checkCollisionPlayer(c.line), c.hit) << c.line.size();
    // Without an attack to play, a hit does not leave it frozen.
    spark->handleEnemyHit();
    EXPECT_TRUE(spark->canMove());
}

TEST_F(SlimesSparkFly, FlySpawnedAtAPositionBuzzesAndTurnsRoundAtWalls) {
    auto* fly = spawn<FlyEnemyController>("TestFly", {865, 600});
    ASSERT_NE(fly, nullptr);
    ASSERT_EQ(area->enemies.size(), 1u);
    EXPECT_EQ(fly->getRectPosition(), (Vec2{865, 600}));
    fly->setSpeed(250.0f);
    EXPECT_NEAR(std::hypot(fly->speedX, fly->speedY), 250.0f, 1e-2f);

    // Without random changes of angle the fly goes straight, so its positions can be worked out.
    // setSpeed comes after the angle because it builds the velocity from it.
    fly->tickAngleRange = 0.0f;
    fly->angle = 0.0f;
    fly->setSpeed(100.0f);
    run(0.1f, 1); // the right probe would reach 905, outside the field
    // The probe reaches 865 + 10 + 30 = 905 and the field ends at 900, so the fly turns within
    // this frame and already ends it 10 units back.
    EXPECT_NEAR(fly->getRectPosition().x, 855.0f, 1e-3f);
    EXPECT_NEAR(fly->speedX, -100.0f, 1e-3f);
    EXPECT_NEAR(fly->angle, -3.14159265f, 1e-5f);
    run(0.1f, 1);
    // A second frame shows that it keeps going away from the wall and does not flip again.
    EXPECT_NEAR(fly->getRectPosition().x, 845.0f, 1e-3f);
}

} // namespace
} // namespace plonk
