// The drawn line and the character: rollback pace and end, the start marker rules, the animation
// chosen for each movement state (Hurt wins during a rollback), scheme switches and the shield,
// all with the shipped figures and clips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "playfield/PlayerLineController.h"

using plonk::CursorAnimState;
using plonk::SwipeControl;

namespace {

// Runs a PlayerLineController on a node of a small scene with hand-fed time. The shipped content
// is loaded once for the suite and shared, so a test should not alter it. The scene owns the
// controller, and the raw pointer stays valid for the length of one test.
class PlayerLineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content = new plonk::testing::ShippedContent(); }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }

    void SetUp() override {
        line = &scene.root().createChild("line").addComponent<plonk::PlayerLineController>(*content->templates, plonk::FieldLayout{},
                                                                                             content->animations.find("Shield"));
        // Both hooks read fixture fields when they are called, so a test changes the frame time or
        // the invulnerability by assigning the field, without installing a new hook.
        line->deltaTime = [this] { return dt; };
        line->isInvulnerable = [this] { return invulnerable; };
    }

    /// A horizontal line of `n` points one cell apart, starting at (100, 0).
    static std::vector<engine::Vec2> straight(int n, float cell) {
        std::vector<engine::Vec2> p;
        for (int i = 0; i < n; ++i) p.push_back({100.0f + cell * static_cast<float>(i), 0.0f});
        return p;
    }

    void run(float seconds, float frame) {
        dt = frame;
        // The small tolerance keeps rounding in the summed time from adding a frame: ten steps of
        // 0.01 may add up to slightly less than 0.1. With seconds equal to frame, exactly one
        // update runs.
        for (float t = 0; t < seconds - 1e-6f; t += frame) line->update();
    }

    // Needs a loaded figure: after init with an unknown id the face is null and this would
    // dereference it.
    std::string faceState() const { return line->cursor()->face()->player()->currentStateName(); }
    std::string bodyState() const { return line->cursor()->body()->player()->currentStateName(); }

    static plonk::testing::ShippedContent* content;
    engine::Scene scene{"line"};
    plonk::PlayerLineController* line = nullptr;
    float dt = 0;
    bool invulnerable = false;
};

plonk::testing::ShippedContent* PlayerLineTest::content = nullptr;

} // namespace

TEST_F(PlayerLineTest, RollbackRemovesOnePointPerCellDelay) {
    // The delay grows with the cell, 0.0004 s per unit. At cell 10, 0.1 s removes 0.1 / 0.004 = 25
    // points and leaves 75. A frame of 0.01 s holds 2.5 delays, so the remainder has to carry
    // over: dropping it would remove 2 per frame and leave 80, outside the tolerance of 1. At cell
    // 50 a frame is half a delay, so time has to build up over two frames.
    struct Case {
        float cell;
        float seconds;     // of rollback, in frames of 1/100 s
        size_t remaining;  // of 100 points
    };
    // Cell 10: one point per 0.004 s; cell 50: one per 0.02 s.
    const Case cases[] = {{10, 0.1f, 75}, {10, 0.2f, 50}, {10, 0.35f, 13}, {10, 0.41f, 0}, {50, 0.4f, 80}, {50, 2.01f, 0}};
    for (const Case& c : cases) {
        // One controller serves all cases and several stop in mid-rollback, so init and setPoints
        // must give the next case a full line again.
        line->init(plonk::ControlsSchemeType::Crossy, "Hero_0", c.cell, {100, 0});
        line->setPoints(straight(100, c.cell));
        line->onEnemyHit();
        ASSERT_TRUE(line->isRollingBack);
        run(c.seconds, 0.01f);
        // A frame boundary can land on a point's exact due time either side of the rounding.
        EXPECT_NEAR(static_cast<double>(line->points().size()), static_cast<double>(c.remaining), 1.0) << c.cell << " " << c.seconds;
        if (c.remaining == 0) {
            EXPECT_FALSE(line->isRollingBack);
            EXPECT_FALSE(line->startMarker()->activeSelf());
            EXPECT_EQ(line->getCursorPosition(), (engine::Vec2{100, 0})) << "the character ends at the line's start";
        } else {
            EXPECT_EQ(line->getCursorPosition(), line->points().back()) << "the character follows the retracting tip";
        }
    }
}

TEST_F(PlayerLineTest, OneLongFrameRemovesEveryDuePoint) {
    line->init(plonk::ControlsSchemeType::Crossy, "Hero_0", 10, {100, 0});
    line->setPoints(straight(100, 10));
    line->rollback();
    // A single update of 0.3 s covers 0.3 / 0.004 = 75 delays, so removal has to loop within the
    // frame instead of taking one point per update.
    run(0.3f, 0.3f);
    EXPECT_NEAR(static_cast<double>(line->points().size()), 25.0, 1.0);
}

TEST_F(PlayerLineTest, RollbackOfAnEmptyLineDoesNotStart) {
    line->init(plonk::ControlsSchemeType::Crossy, "Hero_0", 10, {100, 0});
    // Nothing has been drawn since init, so there is no point to remove and the flag must stay
    // down.
    line->rollback();
    EXPECT_FALSE(line->isRollingBack);
    line->setPoints(straight(3, 10));
    line->onTouchReleased();
    EXPECT_TRUE(line->isRollingBack);
    // Called in mid-rollback: it has to leave no points behind, so the rollback requested next
    // finds an empty line and does not run.
    line->disappearImmediate();
    line->rollback();
    EXPECT_FALSE(line->isRollingBack);
}

TEST_F(PlayerLineTest, StartMarkerRules) {
    line->init(plonk::ControlsSchemeType::Swipe, "Hero_0", 10, {0, 0});
    EXPECT_FALSE(line->startMarker()->activeSelf());
    // One point is enough for setPoints but not for showStartMarker, which is why the marker is
    // hidden again before the second rule is checked.
    line->setPoints({{50, 60}});
    EXPECT_TRUE(line->startMarker()->activeSelf()) << "setPoints shows it for any non-empty line";
    line->hideStartMarker();
    line->showStartMarker();
    EXPECT_FALSE(line->startMarker()->activeSelf()) << "showStartMarker wants two points";
    line->setPoints({{50, 60}, {60, 60}});
    line->hideStartMarker();
    line->startLine();
    EXPECT_TRUE(line->startMarker()->activeSelf());
    // The marker stands at the line's first point, converted from field to canvas coordinates.
    EXPECT_EQ(line->startMarker()->transform().position, plonk::FieldLayout{}.toCanvas({50, 60}));
    line->setPoints({});
    EXPECT_FALSE(line->startMarker()->activeSelf());
    // The position is stored even though the line is empty and the marker stays hidden.
    line->setStartPointPos({30, 0}, false);
    EXPECT_FALSE(line->startMarker()->activeSelf());
    EXPECT_EQ(line->getStartPointPos(), (engine::Vec2{30, 0}));
}

TEST_F(PlayerLineTest, AnimationsFollowTheStateAndHurtWinsDuringRollback) {
    line->init(plonk::ControlsSchemeType::Crossy, "Hero_2", 10, {0, 0});
    struct Case {
        CursorAnimState state;
        SwipeControl::SWIPE_DIRECTION dir;
        const char* face;
        const char* body;
    };
    // Idle and Hurt ignore the direction. Moving turns just the body, while Scared turns the face
    // as well. Touch and diagonal directions have no clip of their own and fall back to the S
    // clips.
    const Case cases[] = {
        {CursorAnimState::Idle, SwipeControl::SD_LEFT, "Idle", "Idle"},
        {CursorAnimState::Moving, SwipeControl::SD_UP, "Idle", "MoveN"},
        {CursorAnimState::Moving, SwipeControl::SD_RIGHT, "Idle", "MoveE"},
        {CursorAnimState::Scared, SwipeControl::SD_LEFT, "ScaredW", "MoveW"},
        {CursorAnimState::Scared, SwipeControl::SD_DOWN, "ScaredS", "MoveS"},
        {CursorAnimState::Moving, SwipeControl::SD_TOUCH, "Idle", "MoveS"},
        {CursorAnimState::Scared, SwipeControl::SD_UP_LEFT, "ScaredS", "MoveS"},
        {CursorAnimState::Hurt, SwipeControl::SD_UP, "Hurt", "Hurt"},
    };
    for (const Case& c : cases) {
        line->updateCursorAnimation(c.state, c.dir);
        EXPECT_EQ(faceState(), c.face) << static_cast<int>(c.state) << " " << c.dir;
        EXPECT_EQ(bodyState(), c.body) << static_cast<int>(c.state) << " " << c.dir;
        EXPECT_TRUE(line->cursor()->body()->player()->isLooping());
    }

    line->setPoints(straight(10, 10));
    line->onEnemyHit();
    // The request for Moving arrives while the line is retracting, so both skeletons must keep
    // Hurt.
    line->updateCursorAnimation(CursorAnimState::Moving, SwipeControl::SD_RIGHT);
    EXPECT_EQ(faceState(), "Hurt");
    EXPECT_EQ(bodyState(), "Hurt");
    // Ten points at 0.004 s each need 0.04 s, so 0.1 s is enough to finish the rollback. After
    // that the same request takes effect.
    run(0.1f, 0.01f);
    ASSERT_FALSE(line->isRollingBack);
    line->updateCursorAnimation(CursorAnimState::Moving, SwipeControl::SD_RIGHT);
    EXPECT_EQ(bodyState(), "MoveE");
}

TEST_F(PlayerLineTest, SchemesShowTheCharacterAndTheShieldFollowsTheBooster) {
    line->init(plonk::ControlsSchemeType::Crossy, "Hero_0", 10, {200, 0});
    EXPECT_TRUE(line->cursorNode()->activeSelf());
    EXPECT_FALSE(line->invulnerabilityVFX()->activeSelf());
    // Under Swipe the character is visible just while a line exists: it is hidden on the switch,
    // shown once a line has started, and hidden again by clearLine.
    line->switchToControl(plonk::ControlsSchemeType::Swipe);
    EXPECT_FALSE(line->cursorNode()->activeSelf());
    line->setPoints({{300, 300}, {310, 300}});
    line->startLine();
    line->update();
    EXPECT_TRUE(line->cursorNode()->activeSelf());
    EXPECT_EQ(line->getCursorPosition(), (engine::Vec2{310, 300})) << "the character rides the tip";
    line->clearLine();
    EXPECT_FALSE(line->cursorNode()->activeSelf());
    line->switchToControl(plonk::ControlsSchemeType::Crossy);
    EXPECT_TRUE(line->cursorNode()->activeSelf());
    // Back in Crossy the character stands at the position given to init, not at the tip of the
    // line that was cleared.
    EXPECT_EQ(line->getCursorPosition(), (engine::Vec2{200, 0}));

    invulnerable = true;
    // Changing the field alone does nothing visible; the controller asks the hook during this call
    // and then shows or hides the shield.
    line->updateInvulnerabilityToggle();
    EXPECT_TRUE(line->invulnerabilityVFX()->activeSelf());
    EXPECT_EQ(line->shield()->player()->currentStateName(), "ShieldAnimation");
    // Swaps the clip while the booster is still active. The shield node itself is hidden later,
    // when the hook answers false at the next toggle.
    line->setInvulnerabilityRunningOut();
    EXPECT_EQ(line->shield()->player()->currentStateName(), "ShieldAnimationDisappear");
    invulnerable = false;
    line->updateInvulnerabilityToggle();
    EXPECT_FALSE(line->invulnerabilityVFX()->activeSelf());
}

TEST_F(PlayerLineTest, EveryPlayerLevelFigureHasBothSkeletonsAndEveryState) {
    // The two skeletons share Idle and Hurt but differ in between: the face has Scared clips and
    // the body has Move clips for the four directions. A missing clip would otherwise surface only
    // when that state is reached in play.
    const char* faceClips[] = {"Idle", "ScaredN", "ScaredS", "ScaredW", "ScaredE", "Hurt"};
    const char* bodyClips[] = {"Idle", "MoveN", "MoveS", "MoveW", "MoveE", "Hurt"};
    for (int level = 0; level < 6; ++level) {
        std::string id = "Hero_" + std::to_string(level);
        line->init(plonk::ControlsSchemeType::Crossy, id, 10, {0, 0});
        ASSERT_NE(line->cursor()->face(), nullptr) << id;
        // Asserted rather than expected, because the lines below dereference both figures.
        ASSERT_NE(line->cursor()->body(), nullptr) << id;
        EXPECT_EQ(line->cursor()->face()->player()->set().name, "HeroFace") << id;
        EXPECT_EQ(line->cursor()->body()->player()->set().name, "HeroBody") << id;
        for (const char* c : faceClips) EXPECT_TRUE(line->cursor()->face()->player()->hasAnimation(c)) << id << " " << c;
        for (const char* c : bodyClips) EXPECT_TRUE(line->cursor()->body()->player()->hasAnimation(c)) << id << " " << c;
        EXPECT_EQ(faceState(), "Idle");
        EXPECT_EQ(line->cursor()->hero()->transform().position, (engine::Vec2{0, 0}));
    }
    engine::LogCapture log;
    // An id without a template must not stop init: it logs the id and leaves the face null, and
    // later animation requests have to cope with that.
    line->init(plonk::ControlsSchemeType::Crossy, "Hero_missing", 10, {0, 0});
    EXPECT_EQ(line->cursor()->face(), nullptr);
    EXPECT_TRUE(log.containsText("Hero_missing"));
    line->updateCursorAnimation(CursorAnimState::Moving, SwipeControl::SD_UP); // no figure, no crash
}
