// The ghost's and the spider's walking: where each is turned back and how far a frame takes it.
#include "enemies/GhostEnemyController.h"
#include "enemies/SpiderEnemyController.h"
#include "enemies/EnemyMotion.h"
#include "enemies/EnemyFieldFixture.h"

namespace plonk {
namespace {

using engine::Vec2;

class WalkingEnemies : public testing::EnemyField {};

TEST_F(WalkingEnemies, GhostCrossesCapturedGroundAndTurnsOnlyAtTheFieldEdge) {
    // The left third is captured; a slime-like walker would turn at x = 300 - 45.
    mask.fillRegion(std::vector<Vec2>{{300, 0}, {300, 1350}});
    ASSERT_FALSE(mask.isGamePointInsideUnfilledArea(Vec2{100, 600}));
    struct Case {
        const char* what;
        Vec2 start;
        int direction;
        Vec2 expected; ///< after 60 frames at 120 units per second
        int expectedDirection;
    };
    const Case cases[] = {
        {"right out of captured ground", {100, 600}, 1, {220, 600}, 1},
        {"left into captured ground", {400, 600}, 3, {280, 600}, 3},
        // The probe must stay strictly inside: it turns when x would pass 855, at 856.
        {"right into the field's edge", {820, 600}, 1, {768, 600}, 3},
        {"down into the field's bottom", {450, 100}, 2, {450, 112}, 0},
    };
    for (const Case& c : cases) {
        auto& ghost = make<GhostEnemyController>(c.start, {{"speed", 120}, {"initialDirection", c.direction}, {"colliderRadius", 45}});
        ghost.oscillationRange = 0.0f;
        for (int i = 0; i < 60; ++i) {
            clock.advance(DT);
            ghost.move();
        }
        EXPECT_NEAR(ghost.getRectPosition().x, c.expected.x, 0.5f) << c.what;
        EXPECT_NEAR(ghost.getRectPosition().y, c.expected.y, 0.5f) << c.what;
        Vec2 v{ghost.speedX, ghost.speedY};
        EXPECT_EQ(v, motion::fourWayVelocity(c.expectedDirection, 120.0f)) << c.what;
    }
}

TEST_F(WalkingEnemies, GhostWobbleAccumulatesAcrossItsTravel) {
    auto& ghost = make<GhostEnemyController>({450, 600}, {{"speed", 60}, {"initialDirection", 1}});
    ghost.oscillationRange = 2.0f;
    ghost.oscillationSpeed = 5.0f;
    float expectedY = 600.0f;
    for (int i = 1; i <= 20; ++i) {
        clock.advance(DT);
        ghost.move();
        expectedY += 2.0f * std::sin(static_cast<float>(i) * DT * 5.0f);
    }
    EXPECT_NEAR(ghost.getRectPosition().x, 470.0f, 0.01f);
    // Summed, not a swing about y = 600 (which could never exceed 602).
    EXPECT_NEAR(ghost.getRectPosition().y, expectedY, 0.05f);
    EXPECT_GT(ghost.getRectPosition().y, 610.0f);
}

TEST_F(WalkingEnemies, SpiderCoversTwiceTheGroundVerticallyOnUnscaledTime) {
    // The slow-enemies booster works through the time scale of enemies; the spider ignores it.
    clock.setTimeScale(0.25f);
    struct Case {
        int direction;
        Vec2 travel; ///< in one second of frames at speed 100
    };
    const Case cases[] = {{0, {0, 200}}, {2, {0, -200}}, {1, {100, 0}}, {3, {-100, 0}}};
    for (const Case& c : cases) {
        auto& spider = make<SpiderEnemyController>({450, 675}, {{"speed", 100}, {"initialDirection", c.direction}, {"changeDirectionInterval", 9999}});
        for (int i = 0; i < 60; ++i) {
            clock.advance(DT);
            spider.move();
        }
        Vec2 moved = spider.getRectPosition() - Vec2{450, 675};
        EXPECT_NEAR(moved.x, c.travel.x, 0.05f) << "direction " << c.direction;
        EXPECT_NEAR(moved.y, c.travel.y, 0.05f) << "direction " << c.direction;
    }
}

TEST_F(WalkingEnemies, SpiderTurnsBackFromCapturedGroundByOneAdvance) {
    mask.fillRegion(std::vector<Vec2>{{0, 800}, {900, 800}});
    // Radius 40, two advances of 5 up from 755: the probe at 805 is in captured ground, and the
    // reversal takes both advances back.
    auto& spider = make<SpiderEnemyController>({450, 755}, {{"speed", 300}, {"initialDirection", 0}, {"colliderRadius", 40}, {"changeDirectionInterval", 9999}});
    frames(1);
    EXPECT_EQ(spider.speedY, -300.0f);
    EXPECT_NEAR(spider.getRectPosition().y, 755.0f, 0.01f);
}

} // namespace
} // namespace plonk
