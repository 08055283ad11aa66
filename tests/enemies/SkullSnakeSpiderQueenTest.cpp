// The skull, the snake and the spider queen on a small real play field: the shipped templates
// with their animations, spawned through the play field, driven frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "data/LevelLoadingInfoCache.h"
#include "enemies/EntitiesFactory.h"
#include "enemies/EnemyKinds.h"
#include "enemies/SkullEnemyController.h"
#include "enemies/SkullEyeController.h"
#include "enemies/SnakeEnemyController.h"
#include "enemies/SpiderQueenEnemyController.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/FrameClock.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "level/GameController.h"
#include "playfield/GlobalGameEvents.h"
#include "playfield/GameAreaManager.h"
#include "playfield/MaskImage.h"

namespace plonk {
namespace {

// The shipped animation sets, loaded on the first call and kept for the whole run, so animators of
// different tests share them. Load errors are reported as failures of the test that happens to
// call first.
engine::AnimationLibrary& shippedAnimations() {
    static engine::AnimationLibrary lib = [] {
        engine::AnimationLibrary l;
        for (const std::string& e : l.loadFolder(engine::Resources::contentDirectory() + "/Animations")) ADD_FAILURE() << e;
        return l;
    }();
    return lib;
}

// Makes the shared template library build the shipped boss templates with working animations.
void loadBossTemplates() {
    registerEnemyKinds();
    // Reads an Animator component as the templates write it: the set is looked up in the shipped
    // animations and the named state is started on track 0, looping unless the template says
    // otherwise.
    engine::ComponentRegistry::shared().add("Animator", [](engine::FieldReader& f) -> std::unique_ptr<engine::Component> {
        auto a = std::make_unique<engine::Animator>(shippedAnimations().find(f.getString("set")));
        std::string state = f.getString("state");
        bool loop = f.getBool("loop", true);
        // The value is not used here, but a key nobody reads would be reported as unknown.
        f.getInt("order", 0);
        if (a->player() && !state.empty()) a->player()->setAnimation(0, state, loop);
        return a;
    });
    engine::TemplateLibrary& lib = engine::TemplateLibrary::shared();
    for (const char* name : {"SkullBoss", "SkullEye", "SnakeBoss", "SpiderQueenBoss", "SpiderEggObstacle"}) {
        // SetUp runs this for each test while the library is shared, so templates from an earlier
        // test are kept.
        if (lib.has(name)) continue;
        std::ifstream in(engine::Resources::contentDirectory() + "/Templates/" + name + ".json");
        std::stringstream text;
        text << in.rdbuf();
        for (const std::string& e : lib.addFromText(text.str(), name)) ADD_FAILURE() << e;
    }
    // The spiders the eggs hatch into; a plain flying enemy stands in when the spider is absent.
    if (!lib.has("SpiderEnemy"))
        lib.addFromText(R"({"name": "SpiderEnemy", "components": [{"type": "SkullEyeController", "enemyID": "SpiderEnemy"}]})", "spider");
}

// Tests spawn through the play field, then drive a single enemy with move() or run() and end its
// animation states with finishState(), so other enemies stand still meanwhile. Hits and kills
// reach the bosses through GlobalGameEvents, which is shared by the whole process and therefore
// cleared before and after each test.
class SkullSnakeSpiderQueen : public ::testing::Test {
protected:
    // A quarter second is exact in binary, so frame sums meet whole seconds without rounding
    // error: 20 frames are exactly 5 s.
    static constexpr float DT = 0.25f;

    void SetUp() override {
        LevelLoadingInfoCache::resetToInitialValues();
        GlobalGameEvents::clearAllGameEvents();
        loadBossTemplates();
        // A fixed seed makes the random draws the same on each run.
        engine::Random::shared().setSeed(7);
        // The delta time is fixed, so the tests can call move() many times without advancing the
        // clock again.
        clock.setFixedDeltaTime(DT);
        clock.advance(DT);
        engine::FrameClock::install(&clock);
        mask.init(10);
        controller = &scene.root().createChild("game").addComponent<GameController>();
        field = &scene.root().createChild("field").addComponent<GameAreaManager>();
        field->enemiesContainer = &scene.root().createChild("enemies");
        field->world.mask = &mask;
        controller->gameAreaManager = field;
        field->world.flow = controller;
        field->world.spawner = &EntitiesFactory::spawner();
        GameController::instance = controller;
    }
    // The scene is a member and outlives this call, so the global instance and the listeners are
    // dropped while the enemies they refer to still exist.
    void TearDown() override {
        GameController::instance = nullptr;
        GlobalGameEvents::clearAllGameEvents();
        engine::FrameClock::install(nullptr);
    }

    // Returns null, with a failure noted, when the template gives no enemy or one of another
    // class. EXPECT does not stop the test, so callers assert on the result before using it.
    template <typename T>
    T* spawn(const std::string& name, engine::Vec2 at) {
        auto* e = dynamic_cast<T*>(field->spawnEnemy(name, at));
        EXPECT_NE(e, nullptr) << name;
        return e;
    }
    // Needs an enemy whose animator has a player; nothing is checked here.
    static engine::AnimationPlayer& anim(EnemyControllerBase& e) { return *e.animator()->player(); }
    // Plays the current once-state to its end.
    static void finishState(EnemyControllerBase& e) {
        engine::AnimationPlayer& p = anim(e);
        const engine::AnimationClip* clip = p.set().findClip(p.currentStateName());
        ASSERT_NE(clip, nullptr);
        // One step longer than the whole clip passes its end wherever the state stood, so whatever
        // the enemy hangs on the end of the animation happens inside this call.
        p.update(clip->duration + 0.01f);
    }
    // Frames of behaviour for one enemy, its visual advancing with it.
    static void run(EnemyControllerBase& e, float seconds) {
        // Part frames round up: 3 s are 12 moves, 0.3 s would be 2.
        for (float t = 0.0f; t < seconds; t += DT) {
            e.move();
            if (e.animator() && e.animator()->player()) e.animator()->player()->update(DT);
        }
    }
    std::vector<EnemyControllerBase*> withId(const std::string& id) const {
        std::vector<EnemyControllerBase*> out;
        for (EnemyControllerBase* e : field->enemies)
            if (e->enemyID == id) out.push_back(e);
        return out;
    }

    engine::FrameClock clock;
    engine::Scene scene{"s"};
    MaskImage mask;
    GameController* controller = nullptr;
    GameAreaManager* field = nullptr;
};

TEST_F(SkullSnakeSpiderQueen, SkullFiresBothEyesAndGetsThemBackOneByOne) {
    auto* skull = spawn<SkullEnemyController>("SkullBoss", {450, 700});
    ASSERT_NE(skull, nullptr);
    EXPECT_EQ(anim(*skull).currentStateName(), "IdleBothEyes");

    skull->move(); // the timer starts with the first frame
    while (anim(*skull).currentStateName() != "FireBothEyes" && skull->internalTimer < 3.0f) skull->move();
    ASSERT_EQ(anim(*skull).currentStateName(), "FireBothEyes");
    EXPECT_TRUE(withId("EyeballEnemy").empty()) << "the eyes leave at the end of the firing animation";
    // Taken before the animation ends, because the eyes are placed 100 to either side of this
    // point.
    engine::Vec2 at = skull->getRectPosition();
    finishState(*skull);

    auto eyes = withId("EyeballEnemy");
    ASSERT_EQ(eyes.size(), 2u);
    EXPECT_EQ(skull->eyesFloatingAroundCounter, 2);
    EXPECT_EQ(anim(*skull).currentStateName(), "IdleNoEyes");
    // The left eye is spawned first, so it comes first in the roster.
    auto* left = dynamic_cast<SkullEyeController*>(eyes[0]);
    auto* right = dynamic_cast<SkullEyeController*>(eyes[1]);
    ASSERT_TRUE(left && right);
    EXPECT_FLOAT_EQ(left->getRectPosition().x, at.x - 100.0f);
    EXPECT_FLOAT_EQ(right->getRectPosition().x, at.x + 100.0f);
    // Downward and crossing, at 300 +- 25 units per second.
    EXPECT_GT(left->velocity.x, 0.0f);
    EXPECT_LT(right->velocity.x, 0.0f);
    EXPECT_LT(left->velocity.y, 0.0f);
    EXPECT_LT(right->velocity.y, 0.0f);
    for (SkullEyeController* eye : {left, right}) EXPECT_NEAR(eye->speed, 300.0f, 25.0f);

    // A hit with both eyes out shows the empty sockets and returns to them.
    GlobalGameEvents::OnBossHit(5.0f, 55.0f);
    EXPECT_EQ(anim(*skull).currentStateName(), "TakeDamageNoEyes");
    // The firing timer is held while the hurt animation plays and released when it ends.
    EXPECT_FALSE(skull->shouldCount);
    finishState(*skull);
    EXPECT_EQ(anim(*skull).currentStateName(), "IdleNoEyes");
    EXPECT_TRUE(skull->shouldCount);

    // Eyes out: no new pair however long it waits.
    run(*skull, 6.0f);
    EXPECT_EQ(withId("EyeballEnemy").size(), 2u);

    // The kill is announced as a global event, which the skull answers by lowering its count and
    // playing the return of an eye.
    field->killEnemy(left);
    EXPECT_EQ(skull->eyesFloatingAroundCounter, 1);
    EXPECT_EQ(anim(*skull).currentStateName(), "RespawnLeftEye");
    finishState(*skull);
    EXPECT_EQ(anim(*skull).currentStateName(), "IdleLeftEye");
    run(*skull, 3.0f);
    EXPECT_EQ(withId("EyeballEnemy").size(), 1u) << "one eye still out: no firing";

    field->killEnemy(right);
    EXPECT_EQ(skull->eyesFloatingAroundCounter, 0);
    EXPECT_EQ(anim(*skull).currentStateName(), "RespawnRightEye");
    finishState(*skull);
    EXPECT_EQ(anim(*skull).currentStateName(), "IdleBothEyes");
    // The animation advances along with the moves, so 3 s cover both the wait and the firing clip
    // at whose end the eyes leave.
    run(*skull, 3.0f);
    EXPECT_EQ(withId("EyeballEnemy").size(), 2u) << "both eyes home: it fires again";
}

TEST_F(SkullSnakeSpiderQueen, SkullDiesWithTheEyesItHas) {
    // The death state follows from the counter alone, which is set by hand with no eyes spawned.
    // With one eye out, the left one counts as home.
    const struct { int out; const char* death; } cases[] = {{0, "DieBothEyes"}, {1, "DieLeftEye"}, {2, "DieNoEyes"}};
    for (const auto& c : cases) {
        auto* skull = spawn<SkullEnemyController>("SkullBoss", {450, 700});
        ASSERT_NE(skull, nullptr);
        skull->eyesFloatingAroundCounter = c.out;
        field->killEnemy(skull);
        EXPECT_EQ(anim(*skull).currentStateName(), c.death) << c.out;
        // A dead skull no longer counts eyes or takes hits.
        GlobalGameEvents::OnEnemyKilled("EyeballEnemy");
        // Raised directly, as if an eye had been caught and the boss hit. For a living skull the
        // first would lower the counter and the second start a hurt state.
        GlobalGameEvents::OnBossHit(1.0f, 10.0f);
        EXPECT_EQ(skull->eyesFloatingAroundCounter, c.out);
        EXPECT_EQ(anim(*skull).currentStateName(), c.death);
    }
}

TEST_F(SkullSnakeSpiderQueen, SpiderQueenAtHerCapRunsWithoutLayingUntilASpiderIsCaught) {
    auto* queen = spawn<SpiderQueenEnemyController>("SpiderQueenBoss", {450, 700});
    ASSERT_NE(queen, nullptr);
    ASSERT_EQ(anim(*queen).currentStateName(), "LayEgg") << "the first egg comes at once";
    finishState(*queen);
    auto eggs = withId("SpiderEggObstacle");
    ASSERT_EQ(eggs.size(), 1u);
    // An egg counts towards the cap as soon as it is laid, before any spider hatches.
    EXPECT_EQ(queen->activeSpidersAmount, 1);
    EXPECT_TRUE(queen->isMoving);
    // Laid at her feet, the egg is drawn behind her: her depth is 200 less than her y.
    EXPECT_FLOAT_EQ(eggs[0]->getRectPosition().y, queen->getRectPosition().y);
    EXPECT_FLOAT_EQ(queen->node().transform().depth, eggs[0]->node().transform().depth - 200.0f);

    // Set by hand to reach the cap without laying more eggs, so the roster still holds a single
    // one.
    queen->activeSpidersAmount = queen->spidersAmountCap;
    // Runs her to her next stop and then through the pause, after which she has chosen between
    // laying and running on. The limit of 200 frames, 50 s, turns a queen who does not stop into a
    // failure instead of an endless loop. An ASSERT in here leaves the lambda, not the test.
    auto runToNextStop = [&] {
        for (int i = 0; i < 200 && queen->isMoving; ++i) run(*queen, DT);
        ASSERT_FALSE(queen->isMoving);
        EXPECT_EQ(anim(*queen).currentStateName(), "Idle");
        EXPECT_FLOAT_EQ(queen->node().transform().depth, queen->getRectPosition().y - 200.0f);
        run(*queen, queen->moveInterval);
    };
    runToNextStop();
    EXPECT_TRUE(queen->isMoving) << "at the cap she runs at once";
    EXPECT_EQ(anim(*queen).currentStateName(), "Move");
    EXPECT_EQ(withId("SpiderEggObstacle").size(), 1u);

    GlobalGameEvents::OnEnemyKilled("SpiderEnemy");
    // A caught spider frees one place, so at the next stop she lays again.
    EXPECT_EQ(queen->activeSpidersAmount, queen->spidersAmountCap - 1);
    runToNextStop();
    EXPECT_EQ(anim(*queen).currentStateName(), "LayEgg");
    // A hit while laying: the egg comes when the hurt animation ends, and she pauses meanwhile.
    GlobalGameEvents::OnBossHit(3.0f, 50.0f);
    EXPECT_EQ(anim(*queen).currentStateName(), "Hurt");
    EXPECT_EQ(withId("SpiderEggObstacle").size(), 1u);
    // The end of "Hurt" does the work the interrupted "LayEgg" would have done: it lays the egg,
    // fills the free place up to the cap and sends her running.
    finishState(*queen);
    EXPECT_EQ(withId("SpiderEggObstacle").size(), 2u);
    EXPECT_EQ(queen->activeSpidersAmount, queen->spidersAmountCap);
    EXPECT_EQ(anim(*queen).currentStateName(), "Move");
    EXPECT_FALSE(queen->isPlayingDamageAnim);

    // Two kills but one place freed: a caught egg counts like a spider, an eyeball does not.
    GlobalGameEvents::OnEnemyKilled("SpiderEggObstacle");
    GlobalGameEvents::OnEnemyKilled("EyeballEnemy");
    EXPECT_EQ(queen->activeSpidersAmount, queen->spidersAmountCap - 1);
}

TEST_F(SkullSnakeSpiderQueen, EggHatchesOnlyAfterItsWaitAndIsNoCatch) {
    auto* egg = spawn<SpiderEggController>("SpiderEggObstacle", {300, 400});
    ASSERT_NE(egg, nullptr);
    EXPECT_FLOAT_EQ(egg->waitInterval, 5.0f);
    int killed = 0;
    GlobalGameEvents::onEnemyKilledEvent.add([&](const std::string&) { ++killed; });
    // 20 x 0.25 s equals the interval of 5 s exactly, and the egg hatches once the time is greater
    // than that, so it takes the 21st move.
    for (int i = 0; i < 20; ++i) egg->move(); // exactly 5 s: not yet
    EXPECT_TRUE(egg->alive);
    EXPECT_TRUE(withId("SpiderEnemy").empty());
    egg->move();
    EXPECT_FALSE(egg->alive);
    ASSERT_EQ(withId("SpiderEnemy").size(), 1u);
    EXPECT_EQ(withId("SpiderEnemy")[0]->getRectPosition().x, 300.0f);
    EXPECT_TRUE(withId("SpiderEggObstacle").empty());
    // Hatching takes the egg out of the roster without announcing a kill or giving points, unlike
    // a catch by the player.
    EXPECT_EQ(killed, 0);
    EXPECT_EQ(controller->currentScore, 0);
}

TEST_F(SkullSnakeSpiderQueen, SnakeMayRedrawTheSameWaypointAndCirclesBackToIt) {
    auto* snake = spawn<SnakeEnemyController>("SnakeBoss", {450, 900});
    ASSERT_NE(snake, nullptr);
    ASSERT_EQ(snake->bodyPieces.size(), 6u);
    for (SnakeBodyEnemyController* piece : snake->bodyPieces)
        EXPECT_EQ(piece->node().parent(), snake->node().parent()) << "pieces move out beside the head";
    // With a single waypoint each new draw must give the same one. The current target is replaced
    // too, since the snake may already have picked one from its own list.
    snake->targetPoints = {{450, 400}};
    snake->targetPoint = snake->targetPoints[0];

    int reached = 0;
    float shortest = 1.0f;
    for (int i = 0; i < 600; ++i) {
        snake->move();
        // A blend counter back at 0 after a move is taken as a waypoint reached and a new turn
        // begun.
        if (snake->lerpCounter == 0.0f) ++reached;
        float len = std::hypot(snake->movementDirection.x, snake->movementDirection.y);
        shortest = std::min(shortest, len);
        // The head leads the first piece and each piece leads the next, so the distance is checked
        // link by link down the body. The 0.01 allows for rounding.
        engine::Vec2 leader = snake->getRectPosition();
        for (SnakeBodyEnemyController* piece : snake->bodyPieces) {
            ASSERT_LE(engine::Vec2::distance(piece->getRectPosition(), leader), piece->followDistance + 0.01f);
            EXPECT_FLOAT_EQ(piece->node().transform().depth, piece->getRectPosition().y);
            leader = piece->getRectPosition();
        }
    }
    EXPECT_GE(reached, 2) << "it comes back to the one waypoint again and again";
    EXPECT_EQ(snake->currentIndex, 0);
    EXPECT_LT(shortest, 0.9f) << "the blend of directions is not normalised: it slows in turns";
    EXPECT_LT(engine::Vec2::distance(snake->getRectPosition(), {450, 400}), 300.0f);

    // The body hurts the line as the head does.
    engine::Vec2 tail = snake->bodyPieces.back()->getRectPosition();
    EXPECT_TRUE(snake->checkCollisionPlayer({{tail.x - 5, tail.y}, {tail.x + 5, tail.y}}));
}

} // namespace
} // namespace plonk
