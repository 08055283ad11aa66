// The eyeball: a constant speed whatever its speed limits say, bounces, and its roll states.
#include "enemies/EyeballEnemyController.h"
#include "enemies/EnemyFieldFixture.h"

namespace plonk {
namespace {

using engine::Vec2;

// The speed test advances the clock and calls move() on one eye at a time, while the edge test
// lets frames() drive the whole roster.
class EyeballEnemy : public testing::EnemyField {};

TEST_F(EyeballEnemy, MovesAtItsSpeedWhateverTheStoredLimits) {
    struct Case {
        const char* what;
        nlohmann::json keys;
        float expectedSpeed;
    };
    const Case cases[] = {
        {"speed with a higher maximum", {{"speed", 300}, {"maxSpeed", 600}, {"angle", 0}}, 300},
        {"speed with a lower minimum and acceleration", {{"speed", 300}, {"minSpeed", 100}, {"acceleration", 50}, {"angle", 0}}, 300},
        {"a loss per collision", {{"speed", 300}, {"speedLossPerCollision", 100}, {"angle", 0}}, 300},
    };
    for (const Case& c : cases) {
        auto& eye = make<EyeballEnemyController>({450, 675}, c.keys);
        // 30 frames of 1/60 s make half a second, so an eye at 300 units per second goes 150 to
        // the right, from x 450 to 600, well short of the edge at 900.
        for (int i = 0; i < 30; ++i) {
            clock.advance(DT);
            eye.move();
        }
        EXPECT_NEAR(eye.getRectPosition().x - 450.0f, c.expectedSpeed * 0.5f, 0.05f) << c.what;
        EXPECT_EQ(eye.currentSpeed, c.expectedSpeed) << c.what;
    }
    auto& eye = make<EyeballEnemyController>({450, 675}, {{"speed", 300}, {"maxSpeed", 600}});
    EXPECT_EQ(eye.maxSpeed, 600.0f);
    // The keys hold no "minSpeed", so the minimum is expected to follow "speed".
    EXPECT_EQ(eye.minSpeed, 300.0f);
    EXPECT_EQ(eye.initialSpeed, 300.0f);
}

TEST_F(EyeballEnemy, SetSpeedAimsASpawnedEye) {
    auto& eye = make<EyeballEnemyController>({450, 675});
    eye.setSpeed(200.0f, 90.0f);
    // A heading of 90 degrees points up (+y). Rounding in the trigonometry can leave a tiny x
    // part, hence the tolerance.
    EXPECT_NEAR(eye.speedX, 0.0f, 1e-4f);
    EXPECT_NEAR(eye.speedY, 200.0f, 1e-4f);
    EXPECT_EQ(eye.maxSpeed, 200.0f);
}

TEST_F(EyeballEnemy, TurnsBackAtTheFieldEdgeAndDiesAfterItsLifetime) {
    // The centre at 850 plus the radius of 40 leaves 10 units to the edge, and the eye covers 10
    // per frame, so ten frames are enough to see it turned.
    auto& eye = make<EyeballEnemyController>({850, 675}, {{"speed", 600}, {"angle", 0}, {"colliderRadius", 40}, {"lifetime", 0.5}});
    eye.shouldDieAfterTime = true;
    frames(10);
    EXPECT_LT(eye.speedX, 0.0f);
    EXPECT_TRUE(eye.isAlive());
    // 10 + 20 frames add up to the lifetime of 0.5 s.
    frames(20);
    EXPECT_FALSE(eye.isAlive());
    // Timed eyes end themselves without leaving the roster.
    EXPECT_EQ(field->enemies.size(), 1u);
}

TEST(EyeballRollStates, OneStatePerHeading) {
    struct Case {
        float vx, vy;
        const char* state;
    };
    const Case cases[] = {{0, 1, "Roll_N"}, {1, 1, "Roll_NE"}, {1, 0, "Roll_E"}, {1, -1, "Roll_SE"}, {0, -1, "Roll_S"},
                          {-1, -1, "Roll_SW"}, {-1, 0, "Roll_W"}, {-1, 1, "Roll_NW"}, {0, 0, ""}};
    for (const Case& c : cases) EXPECT_EQ(EyeballEnemyController::rollStateFor(c.vx, c.vy), c.state) << c.vx << "," << c.vy;
}

} // namespace
} // namespace plonk
