// Blocks and spikes (square tip tests), the fire pit's rings and the fireball's end.
#include <cmath>
#include <numbers>

#include "playfield/BlockObstacleController.h"
#include "enemies/EnemyFieldFixture.h"
#include "enemies/FireObstacleController.h"
#include "enemies/FireballController.h"
#include "enemies/SpikeObstacleController.h"

namespace plonk {
namespace {

using engine::Vec2;

class Obstacles : public testing::EnemyField {
protected:
    // The base SetUp registers the enemy kinds first, so the component type named in the template
    // is already known. This runs for each test, but defineTemplate skips a name the shared
    // library already has.
    void SetUp() override {
        EnemyField::SetUp();
        defineTemplate("TestFireball", R"({"name": "TestFireball", "components": [{"type": "FireballController", "enemyID": "Fireball", "colliderRadius": 20}]})");
    }

    /// Headings of the fireballs in the roster, degrees in [0, 360), in spawn order.
    std::vector<float> fireballHeadings() const {
        std::vector<float> out;
        for (EnemyControllerBase* e : field->enemies)
            if (auto* f = dynamic_cast<FireballController*>(e)) {
                // atan2 gives -180 to 180 degrees, so negative headings get 360 added: -135
                // becomes 225. The -0.01 limit keeps a heading of 0 with a tiny negative rounding
                // error from turning into 360, and rounding to whole degrees lets the tests
                // compare with ==.
                float a = std::atan2(f->speed.y, f->speed.x) * 180.0f / std::numbers::pi_v<float>;
                out.push_back(std::round(a < -0.01f ? a + 360.0f : a));
            }
        return out;
    }

    // A fire pit in the middle of the field that shoots the small test fireball. make() also puts
    // the pit itself in the roster.
    FireObstacleController& pit(int amount, float offset, float increment) {
        auto& p = make<FireObstacleController>({450, 675}, {{"projectileAmount", amount}, {"angleOffset", offset},
                                                            {"angleIncrement", increment}, {"shootingTime", 1}, {"projectileSpeed", 100}});
        p.fireballPrefab = "TestFireball";
        return p;
    }
};

TEST_F(Obstacles, BlockAndSpikeTipTestsAreSquaresWithoutTheirBorder) {
    struct Case {
        const char* what;
        float scale;
        Vec2 offset;
        bool hit;
    };
    // With a radius of 50 the corner case lies about 69 from the centre, so a circle test would
    // miss it. Scaling by 1.5 moves the border to 75.
    const Case cases[] = {
        {"R to the side", 1.0f, {50, 0}, false},
        {"R - 1 to the side", 1.0f, {49, 0}, true},
        {"R - 1 above", 1.0f, {0, -49}, true},
        {"a corner of the square, outside the circle", 1.0f, {49, 49}, true},
        {"scaled 1.5: 74 inside", 1.5f, {74, 0}, true},
        {"scaled 1.5: 75 on the border", 1.5f, {-75, 10}, false},
    };
    for (const Case& c : cases) {
        auto& block = make<BlockObstacleController>({300, 300}, {{"colliderRadius", 50}, {"scale", c.scale}});
        auto& spike = make<SpikeObstacleController>({300, 300}, {{"colliderRadius", 50}, {"scale", c.scale}});
        // The last point decides: with an offset of {50, 0} the line crosses the whole square and
        // ends on its border at x 350, which still counts as a miss.
        const std::vector<Vec2> line{{0, 300}, Vec2{300, 300} + c.offset};
        EXPECT_EQ(block.checkCollisionWithPlayerTip(line.back()), c.hit) << c.what;
        EXPECT_EQ(block.checkCollisionPlayer(line), c.hit) << c.what;
        EXPECT_EQ(spike.checkCollisionPlayer(line), c.hit) << c.what;
    }
    auto& block = make<BlockObstacleController>({300, 300});
    EXPECT_FALSE(block.checkCollisionPlayer({}));
}

TEST_F(Obstacles, FirePitRingsTurnByTheIncrementInWholeDegrees) {
    struct Case {
        int amount;
        float offset, increment;
        std::vector<float> firstRing, secondRing;
    };
    // Four fireballs stand 360 / 4 = 90 degrees apart from the offset of 45; the second ring
    // starts at 45 + 10 = 55. An amount of 0 must give empty rings.
    const Case cases[] = {
        {4, 45, 10, {45, 135, 225, 315}, {55, 145, 235, 325}},
        // 360 / 7 in whole degrees is 51, so the ring is not quite closed.
        {7, 0, 0, {0, 51, 102, 153, 204, 255, 306}, {0, 51, 102, 153, 204, 255, 306}},
        {0, 0, 10, {}, {}},
    };
    for (const Case& c : cases) {
        // Drops the pointers to the last case's pit and fireballs, which would otherwise be
        // counted again.
        field->enemies.clear();
        FireObstacleController& p = pit(c.amount, c.offset, c.increment);
        field->enemies.clear(); // only the fireballs in the roster
        p.shootFireballs();
        EXPECT_EQ(fireballHeadings(), c.firstRing) << c.amount << " fireballs";
        field->enemies.clear();
        p.shootFireballs();
        EXPECT_EQ(fireballHeadings(), c.secondRing) << c.amount << " fireballs";
    }
}

TEST_F(Obstacles, FirePitFiresEveryShootingTimeWithTheExcessCarried) {
    FireObstacleController& p = pit(4, 0, 0);
    // Frames of 5/16 s: rings in frames 4, 7 and 10 because what passes 1 s counts towards the
    // next ring (dropping it would give rings in frames 4 and 8 only).
    int rings = 0;
    for (int i = 0; i < 10; ++i) {
        size_t before = field->enemies.size();
        // 0.3125 is exact in binary, so the counter sums have no rounding error: 4 frames give
        // 1.25 and carry 0.25, 3 more give 1.1875 and carry 0.1875, 3 more give 1.125.
        clock.advance(0.3125f);
        p.move();
        rings += field->enemies.size() > before ? 1 : 0;
    }
    EXPECT_EQ(rings, 3);
    EXPECT_FLOAT_EQ(p.internalCounter, 0.125f);
}

TEST_F(Obstacles, FireballEndsInCapturedGroundOrABlockAndStaysInTheRoster) {
    mask.fillRegion(std::vector<Vec2>{{300, 0}, {300, 1350}});
    auto& block = make<BlockObstacleController>({600, 300}, {{"colliderRadius", 50}});
    // make() fills the enemies roster but not this list of blocks.
    field->blockObstacles.push_back(&block);
    struct Case {
        const char* what;
        Vec2 start, speed;
        bool aliveAfter;
    };
    // Three frames at 600 units per second are 30 units. The ball at x 305 is past the cut at 300
    // after one frame; the one at y 360 is on the block's border at 350 after one and inside after
    // two. At 45 per second a frame is 0.75, enough to pass 1350 from 1349.9.
    const Case cases[] = {
        {"free flight", {450, 800}, {0, 120}, true},
        {"into captured ground", {305, 800}, {-600, 0}, false},
        {"into a block", {600, 360}, {0, -600}, false},
        {"out over the right edge", {899.5f, 800}, {600, 0}, false},
        {"out over the top edge", {450, 1349.9f}, {0, 45}, false},
    };
    for (const Case& c : cases) {
        auto& ball = make<FireballController>(c.start);
        ball.setSpeed(c.speed);
        for (int i = 0; i < 3; ++i) {
            clock.advance(DT);
            if (ball.canMove()) ball.move();
        }
        EXPECT_EQ(ball.isAlive(), c.aliveAfter) << c.what;
        Vec2 at = ball.getRectPosition();
        // Balls that fly out must also end on the field, its edges included.
        EXPECT_TRUE(at.x >= 0 && at.x <= 900 && at.y >= 0 && at.y <= 1350) << c.what << " ends at " << at.x << ", " << at.y;
    }
    // One block and five balls: the four that ended are still listed.
    EXPECT_EQ(field->enemies.size(), 6u);
    // A caught block is no wall any more.
    block.alive = false;
    // The same shot as "into a block". Three frames take it to y 330, inside the square of the
    // block, which is still in blockObstacles but no longer alive.
    auto& ball = make<FireballController>({600, 360});
    ball.setSpeed({0, -600});
    frames(3);
    EXPECT_TRUE(ball.isAlive());
}

} // namespace
} // namespace plonk
