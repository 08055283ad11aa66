// The morpher's warp: it waits for "PreMorph", slides, drops shadows, and stops where it is when
// a capture swallows its destination.
#include "enemies/EnemyFieldFixture.h"
#include "enemies/MorpherEnemyController.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"

namespace plonk {
namespace {

using engine::Vec2;

class MorpherEnemy : public testing::EnemyField {
protected:
    MorpherEnemyController& morpher(Vec2 at, Vec2 firstWarp) {
        auto set = engine::parseAnimationSet(nlohmann::json::parse(R"({"parts": [{"name": "body"}], "clips": {
            "Idle": {"duration": 1}, "PreMorph": {"duration": 0.5}, "Morph": {"duration": 0.25}}})"), "TestMorpher", "TestMorpher.json");
        EXPECT_TRUE(set.set) << set.error;
        engine::Node& n = container->createChild("morpher");
        animator = &n.createChild("visual").addComponent<engine::Animator>(set.set);
        auto& m = n.addComponent<MorpherEnemyController>();
        m.playField = field;
        m.setRectPosition(at);
        m.populateFromJSON({{"speed", 100}, {"waitTime", 0.1}, {"firstWarpX", firstWarp.x}, {"firstWarpY", firstWarp.y}});
        m.init();
        field->enemies.push_back(&m);
        return m;
    }
    void play(int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            animator->player()->update(DT);
        }
    }
    std::string state() { return animator->player()->currentStateName(0); }

    engine::Animator* animator = nullptr;
};

TEST_F(MorpherEnemy, WaitsForPreMorphThenSlidesToItsFirstWarp) {
    auto& m = morpher({700, 600}, {100, 600});
    play(7); // past the 0.1 s wait
    EXPECT_EQ(state(), "PreMorph");
    EXPECT_TRUE(m.preparingToWarp);
    EXPECT_EQ(m.getRectPosition(), (Vec2{700, 600}));
    play(30); // PreMorph ends, the slide starts
    EXPECT_EQ(state(), "Morph");
    EXPECT_FALSE(m.preparingToWarp);
    EXPECT_NEAR(m.warpDuration, 6.0f, 1e-4f);
    play(6 * 60 + 3);
    EXPECT_EQ(state(), "Idle");
    EXPECT_EQ(m.getRectPosition(), (Vec2{100, 600}));
}

TEST_F(MorpherEnemy, CaptureOfTheDestinationStopsTheWarpWhereItIs) {
    struct Case {
        const char* what;
        int framesBeforeCapture;
        Vec2 capture; ///< a vertical cut: the field left of it is captured
        bool aborted;
    };
    const Case cases[] = {
        {"while sliding", 7 + 30 + 30, {300, 0}, true},
        {"while preparing", 7 + 10, {300, 0}, true},
        {"a capture elsewhere", 7 + 30 + 30, {800, 0}, false},
    };
    for (const Case& c : cases) {
        mask.init(10);
        field->enemies.clear();
        // A first warp to the right for the elsewhere case, so the capture lies behind the slide.
        Vec2 target = c.capture.x > 450 ? Vec2{450, 600} : Vec2{100, 600};
        auto& m = morpher({700, 600}, target);
        play(c.framesBeforeCapture);
        Vec2 before = m.getRectPosition();
        if (c.capture.x > 450) mask.fillRegion(std::vector<Vec2>{{800, 0}, {800, 1350}});
        else mask.fillRegion(std::vector<Vec2>{{300, 0}, {300, 1350}});
        m.handleGridChange();
        play(3);
        if (c.aborted) {
            EXPECT_EQ(m.getRectPosition(), before) << c.what;
            EXPECT_FALSE(m.isWarping) << c.what;
            EXPECT_EQ(state(), "Idle") << c.what;
            play(25); // where "PreMorph" would have ended: no slide starts
            EXPECT_EQ(m.getRectPosition(), before) << c.what;
        } else {
            EXPECT_TRUE(m.isWarping) << c.what;
            EXPECT_LT(m.getRectPosition().x, before.x) << c.what;
        }
    }
}

} // namespace
} // namespace plonk
