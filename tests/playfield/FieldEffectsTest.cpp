// Screen shake (table lookup, restart from rest, power ramp, pause by time scale), score and text
// pop-ups (texts, clips, self-removal) and the hurt flash hiding itself.
#include <gtest/gtest.h>

#include <cmath>

#include "ContentTestSupport.h"
#include "engine/FrameClock.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "playfield/ChunkShakeSetups.h"
#include "playfield/HurtOverlay.h"
#include "playfield/ScoreFloater.h"
#include "playfield/Shaker.h"

using plonk::ChunkShakeSetupEntry;

TEST(ChunkShakeSetups, FirstCoveringRowElseTheFirstRow) {
    plonk::ChunkShakeSetups table;
    // The last two rows overlap from 15 to 20. There the earlier row wins, so 15 gives power 2,
    // while 21 is covered by the last row alone and gives 3. Past the end, 31 falls back to the
    // first row, as 0 does.
    table.setups = {{5, 10, 1, 0, 0.1f}, {11, 20, 2, 0, 0.2f}, {15, 30, 3, 0, 0.3f}};
    struct Case {
        int percent;
        int expectedPower;
    };
    // 0 is what boss moves report: no row covers it here, so the first row applies.
    const Case cases[] = {{0, 1}, {5, 1}, {10, 1}, {11, 2}, {15, 2}, {20, 2}, {21, 3}, {30, 3}, {31, 1}};
    for (const Case& c : cases) EXPECT_EQ(table.getSetupForFillRate(c.percent).initialPower, c.expectedPower) << c.percent;
    EXPECT_EQ(plonk::ChunkShakeSetups{}.getSetupForFillRate(40).duration, 0.0f) << "an empty table shakes nothing";
}

TEST(ChunkShakeSetups, ShippedTableCoversEveryPercentage) {
    plonk::ChunkShakeSetups table = plonk::ChunkShakeSetups::loadDefault();
    ASSERT_FALSE(table.setups.empty());
    for (int p = 0; p <= 100; ++p) {
        bool covered = false;
        // Both ends of a row are inclusive. Looking at the rows directly matters here, because
        // getSetupForFillRate() would hide a gap by returning the first row.
        for (const ChunkShakeSetupEntry& e : table.setups) covered |= e.lowerRange <= p && p <= e.upperRange;
        EXPECT_TRUE(covered) << p;
    }
    EXPECT_GT(table.getSetupForFillRate(60).initialPower, table.getSetupForFillRate(2).initialPower);
}

namespace {

class ShakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        node = &scene.root().createChild("fieldRoot");
        // The resting position and rotation are not zero, so a shake that ended at the origin
        // instead of restoring them would fail.
        node->transform().position = REST;
        node->transform().rotation = 2.0f;
        shaker = &node->addComponent<plonk::Shaker>();
        // The lambdas read the fixture's fields on each call, so a test can pause or slow time in
        // the middle of a shake.
        shaker->deltaTime = [this] { return dt; };
        shaker->stopDeltaTime = [this] { return frameDt; };
        shaker->timeScale = [this] { return scale; };
        shaker->random = &random;
    }
    float offset() const {
        engine::Vec2 d = node->transform().position - REST;
        return std::sqrt(d.x * d.x + d.y * d.y);
    }
    void frames(int n) {
        // Updates the shaker directly, not through the scene, so n frames are exactly n steps of
        // dt and frameDt.
        for (int i = 0; i < n; ++i) shaker->update();
    }

    static constexpr engine::Vec2 REST{300, 400};
    engine::Scene scene{"shake"};
    engine::Node* node = nullptr;
    plonk::Shaker* shaker = nullptr;
    engine::Random random{7};
    float dt = 0.01f;      // game time: 0 while the level is paused
    float frameDt = 0.01f; // scaled frame time
    float scale = 1.0f;
};

} // namespace

TEST_F(ShakerTest, RampsPowerJittersWithinItAndReturnsToRest) {
    EXPECT_EQ(plonk::Shaker::ins, shaker);
    shaker->Shake(50, 10, 0.3f, 0);
    bool moved = false;
    for (int i = 0; i < 15; ++i) {
        shaker->update();
        EXPECT_LE(offset(), shaker->currentPower() + 1e-3f);
        // Without this, a shaker that never moved would pass the limit check above.
        moved |= offset() > 0.5f;
        EXPECT_FLOAT_EQ(node->transform().rotation, 2.0f) << "no rotation power, no turn";
    }
    EXPECT_TRUE(moved);
    // After 15 frames of 0.01 s half of the 0.3 s has gone, so the power is halfway between 50 and
    // 10.
    EXPECT_NEAR(shaker->currentPower(), 30.0f, 0.01f);
    // 31 frames in total make 0.31 s, one more than the duration needs, so rounding in the summed
    // time cannot matter.
    frames(16);
    EXPECT_FALSE(shaker->isShaking());
    EXPECT_EQ(node->transform().position, REST);

    shaker->Shake(ChunkShakeSetupEntry{0, 100, 20, 0, 0.0f});
    EXPECT_FALSE(shaker->isShaking()) << "a zero duration does nothing";
}

TEST_F(ShakerTest, ShakeStartedBeforeAPauseEndsUnderThePauseScreen) {
    shaker->Shake(50, 10, 0.3f, 0);
    frames(2);
    // Only game time stops; frameDt keeps running, and the end of the shake is counted with it. So
    // 2 + 26 frames make 0.28 s, and three more pass 0.3 s.
    dt = 0.0f; // the level is paused (a winning move, the pause or continue screen)
    frames(26);
    EXPECT_TRUE(shaker->isShaking()) << "0.28 s of 0.3 s";
    frames(3);
    EXPECT_FALSE(shaker->isShaking());
    EXPECT_EQ(node->transform().position, REST);
}

TEST_F(ShakerTest, NewShakeRestartsFromRestNotFromTheDisplacedPosition) {
    shaker->Shake(50, 50, 1.0f, 0);
    frames(5);
    // Makes sure that the node is displaced when the second shake starts. If that shake took the
    // current position as its rest, the node would end up there and not at REST.
    ASSERT_NE(node->transform().position, REST);
    shaker->Shake(40, 40, 0.1f, 0.5f);
    // 11 frames cover the second shake's 0.1 s but not the first one's 1.0 s, so the new duration
    // has replaced the old.
    frames(11);
    EXPECT_FALSE(shaker->isShaking());
    EXPECT_EQ(node->transform().position, REST);
    EXPECT_FLOAT_EQ(node->transform().rotation, 2.0f);
}

TEST_F(ShakerTest, HoldsStillWhileTheTimeScaleIsBelowATenth) {
    shaker->Shake(30, 30, 1.0f, 0);
    // Below the limit of 0.1 the node does not move, though the shake is still active: the first
    // update at full scale displaces it again.
    scale = 0.05f;
    frames(10);
    EXPECT_EQ(node->transform().position, REST);
    scale = 1.0f;
    shaker->update();
    EXPECT_NE(node->transform().position, REST);
    // Puts the node back at once, without waiting for another update.
    shaker->StopShaking();
    EXPECT_EQ(node->transform().position, REST);
}

// The static pointer must not outlive the component it points to, so destroying the nodes has to
// reset it.
TEST(Shaker, InstanceIsClearedWithItsNode) {
    {
        engine::Scene scene("s");
        auto& s = scene.root().createChild("a").addComponent<plonk::Shaker>();
        EXPECT_EQ(plonk::Shaker::ins, &s);
        scene.destroyAll();
    }
    EXPECT_EQ(plonk::Shaker::ins, nullptr);
}

namespace {

class PopUpTest : public ::testing::Test {
protected:
    // The shipped content is read from disk once for the whole suite, while the clock and the
    // scene are new for each test.
    static void SetUpTestSuite() { content = new plonk::testing::ShippedContent(); }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    void SetUp() override { engine::FrameClock::install(&clock); }
    // The installed clock is a member of this fixture, so it has to be removed before the fixture
    // is destroyed.
    void TearDown() override { engine::FrameClock::install(nullptr); }

    /// Frames of 1/60 s through the scene, as the loop runs them.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            // The clock moves first, so that the updates after it see the new frame's time.
            clock.advance(1.0f / 60.0f);
            scene.update();
            scene.lateUpdate();
            scene.endOfFrame();
        }
    }

    static plonk::testing::ShippedContent* content;
    engine::FrameClock clock;
    engine::Scene scene{"popups"};
};

plonk::testing::ShippedContent* PopUpTest::content = nullptr;

} // namespace

TEST_F(PopUpTest, TextsAndClipsOfEachKind) {
    engine::Random random(3);
    struct Case {
        std::function<void(plonk::ScoreFloater&)> init;
        const char* text;
        bool scoreClip;
    };
    // Only the score created with true gets digit grouping. Scores and HP changes use one of the
    // numbered score clips, while plain text has a clip of its own.
    const Case cases[] = {
        {[](plonk::ScoreFloater& f) { f.initScore(1234567, true); }, "1,234,567", true},
        {[](plonk::ScoreFloater& f) { f.initScore(1234567); }, "1234567", true},
        {[](plonk::ScoreFloater& f) { f.initHP(-5); }, "-5HP", true},
        {[](plonk::ScoreFloater& f) { f.initText("Combo!"); }, "Combo!", false},
    };
    for (const Case& c : cases) {
        plonk::ScoreFloater* pop = plonk::ScoreFloater::spawn(*content->templates, scene.root(), {500, 800});
        ASSERT_NE(pop, nullptr);
        // A fixed locale makes the grouping sign a comma on any machine; it is set before init, as
        // is the random source.
        pop->numberLocale = "en";
        pop->random = &random;
        c.init(*pop);
        EXPECT_EQ(pop->text(), c.text);
        std::string clip = pop->animator()->player()->currentStateName();
        // A valid name is the 12 letters of "ScoreFloater" plus one digit from 0 to 3. The length
        // is tested first, so reading clip[12] stays in range.
        if (c.scoreClip) EXPECT_TRUE(clip.size() == 13 && clip.rfind("ScoreFloater", 0) == 0 && clip[12] >= '0' && clip[12] <= '3') << clip;
        else EXPECT_EQ(clip, "TextFloater");
        // The pop-up removes itself when its animation ends, and a looping clip would not reach an
        // end.
        EXPECT_FALSE(pop->animator()->player()->isLooping());
    }
}

TEST_F(PopUpTest, PopUpFloatsUpFadesAndRemovesItself) {
    plonk::ScoreFloater* pop = plonk::ScoreFloater::spawn(*content->templates, scene.root(), {500, 800});
    ASSERT_NE(pop, nullptr);
    pop->initText("Well done");
    engine::Node* label = pop->node().findChild("label");
    ASSERT_NE(label, nullptr);
    run(0.5f);
    ASSERT_EQ(scene.root().children().size(), 1u);
    EXPECT_LT(label->transform().position.y, -20.0f) << "rises (canvas y up is negative)";
    float alphaMid = label->alpha();
    // At 1.3 s the label still exists and can be read. After the last run, at 1.6 s, pop and label
    // point to destroyed objects, so only the root's children are examined.
    run(0.8f);
    EXPECT_LT(label->alpha(), alphaMid);
    run(0.3f);
    EXPECT_TRUE(scene.root().children().empty()) << "gone after its animation";
}

TEST_F(PopUpTest, HurtFlashHidesAtItsEnd) {
    engine::Node& n = scene.root().createChild("hurt");
    auto& overlay = n.addComponent<plonk::HurtOverlay>(content->animations.find(plonk::HurtOverlay::SET));
    overlay.deltaTime = [] { return 1.0f / 60.0f; };
    // Starts hidden, so that show() itself has to activate the node.
    n.setActive(false);
    overlay.show();
    EXPECT_TRUE(n.activeSelf());
    run(0.1f);
    EXPECT_GT(overlay.alpha(), 0.3f);
    // By 0.5 s in total the flash has ended and switched its node off. The node is kept, not
    // removed as a pop-up is, so show() can be called on it again.
    run(0.4f);
    EXPECT_FALSE(n.activeSelf());
    overlay.show();
    EXPECT_TRUE(n.activeSelf()) << "shows again on the next hit";
}
