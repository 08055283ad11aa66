// Swipe and tap recognition from scripted pointer frames, the classification by angle, and who
// receives the reports (including steering keys arriving as swipes).
#include <gtest/gtest.h>

#include <vector>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "playfield/SwipeControl.h"
#include "playfield/UiTouchControl.h"

using plonk::SwipeControl;

namespace {

struct Report {
    SwipeControl::SWIPE_DIRECTION direction;
    int changes;
    // Counted from 1, because play() raises the number before it feeds a frame. An expected value
    // of 4 therefore means the fourth entry of the case's script.
    int frame;
    bool operator==(const Report&) const = default;
};

/// One frame of pointer input: go down at, move to, or release at a canvas point.
struct Frame {
    enum Kind { Down, Move, Up } kind;
    engine::Vec2 at;
};

// Joins one pointer source, one scene and one SwipeControl. The scene is never ticked; play()
// updates the control by hand, so each scripted entry is exactly one frame for it.
class SwipeControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::install(&input);
        swipe = &scene.root().createChild("touch").addComponent<SwipeControl>();
        // The lambda reads `frame` when it is called, not when it is registered, which stamps
        // every report with the frame that caused it.
        swipe->SetMethodToCall([this](SwipeControl::SWIPE_DIRECTION d, int n) { reports.push_back({d, n, frame}); });
    }
    // The installed pointer refers to a member of this fixture, so it has to be withdrawn before
    // the fixture is destroyed.
    void TearDown() override { engine::Input::install(nullptr); }

    // The order matters: beginFrame() opens the new input frame, then the single event goes in,
    // then the control looks at it. Reports raised inside update() see the number already raised
    // at the top of the loop.
    void play(const std::vector<Frame>& frames) {
        for (const Frame& f : frames) {
            ++frame;
            input.beginFrame();
            if (f.kind == Frame::Down) input.pointerDown(0, f.at);
            if (f.kind == Frame::Move) input.pointerMove(0, f.at);
            if (f.kind == Frame::Up) input.pointerUp(0, f.at);
            swipe->update();
        }
    }

    engine::Input input;
    engine::Scene scene{"swipes"};
    SwipeControl* swipe = nullptr;
    std::vector<Report> reports;
    int frame = 0;
};

} // namespace

// All cases run through the same control, so a touch left open by one would spoil the next. The
// thresholds show in the numbers: (10, 10) is about 14 units long and stays a tap, (20, 20) is
// about 28 and is a swipe. In the long drag the moves are 30 left, 80 left and 90 down. The second
// left carries the count 1 although the direction is the same, so the count rises with each
// further swipe of a touch, not with each turn.
TEST_F(SwipeControlTest, GesturesReportTheirSwipesAndTaps) {
    // Canvas units, y down: "up" on screen is a smaller y.
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        std::vector<Report> expected;
    };
    const Case cases[] = {
        {"tap reports once, on release",
         {{Frame::Down, {100, 100}}, {Frame::Move, {110, 110}}, {Frame::Move, {112, 108}}, {Frame::Up, {112, 108}}},
         {{SwipeControl::SD_TOUCH, 0, 4}}},
        {"30 right, 50 up (too short for a second swipe), 80 up from the report point",
         {{Frame::Down, {100, 100}}, {Frame::Move, {130, 100}}, {Frame::Move, {130, 50}}, {Frame::Move, {130, 20}}, {Frame::Up, {130, 20}}},
         {{SwipeControl::SD_RIGHT, 0, 2}, {SwipeControl::SD_UP, 1, 4}}},
        {"(10, 10) is below the first threshold, so the touch ends as a tap",
         {{Frame::Down, {100, 100}}, {Frame::Move, {110, 90}}, {Frame::Up, {110, 90}}},
         {{SwipeControl::SD_TOUCH, 0, 3}}},
        {"(20, 20) up-right is vertical at 45 degrees",
         {{Frame::Down, {100, 100}}, {Frame::Move, {120, 80}}, {Frame::Up, {120, 80}}},
         {{SwipeControl::SD_UP, 0, 2}}},
        {"(20, 20) down-right is down",
         {{Frame::Down, {100, 100}}, {Frame::Move, {120, 120}}, {Frame::Up, {120, 120}}},
         {{SwipeControl::SD_DOWN, 0, 2}}},
        {"a long drag reports each further 77 units by its own direction, and no tap",
         {{Frame::Down, {500, 500}}, {Frame::Move, {470, 500}}, {Frame::Move, {390, 500}}, {Frame::Move, {390, 590}}, {Frame::Up, {390, 590}}},
         {{SwipeControl::SD_LEFT, 0, 2}, {SwipeControl::SD_LEFT, 1, 3}, {SwipeControl::SD_DOWN, 2, 4}}},
        {"movement without a press reports nothing", {{Frame::Move, {400, 400}}, {Frame::Up, {400, 400}}}, {}},
    };
    for (const Case& c : cases) {
        // Both are cleared so that the frame numbers in the next case start at 1 again.
        reports.clear();
        frame = 0;
        play(c.frames);
        EXPECT_EQ(reports, c.expected) << c.name;
        // A touch must be closed by its release, whether it ended as a tap or as a swipe.
        EXPECT_FALSE(swipe->isTouching && c.frames.back().kind == Frame::Up) << c.name;
    }
}

TEST_F(SwipeControlTest, ClassifiesByAngleWithThirtyDegreesVertical) {
    struct Case {
        // Here y points up, opposite to the canvas points in the gesture test: a positive y must
        // come out as SD_UP. The first row lies exactly on the limit and pins it as belonging to
        // the vertical side.
        engine::Vec2 movementYUp;
        SwipeControl::SWIPE_DIRECTION expected;
    };
    const Case cases[] = {
        {{0.8660254f, 0.5f}, SwipeControl::SD_UP},   // exactly 30 degrees
        {{1.0f, 0.55f}, SwipeControl::SD_RIGHT},     // about 29 degrees
        {{-0.8660254f, -0.5f}, SwipeControl::SD_DOWN},
        {{-1.0f, 0.3f}, SwipeControl::SD_LEFT},
        {{0.15f, -1.0f}, SwipeControl::SD_DOWN},     // inside the width sensitivity
        {{-0.1f, 1.0f}, SwipeControl::SD_UP},
    };
    for (const Case& c : cases)
        EXPECT_EQ(swipe->CheckAndComputeDirection4Direction(c.movementYUp), c.expected) << c.movementYUp.x << ", " << c.movementYUp.y;
}

TEST_F(SwipeControlTest, SetMethodToCallLeavesOnlyTheNewReceiver) {
    std::vector<int> other;
    int listener = 0;
    // Added straight to the callback list, past SetMethodToCall, to show that the replacement
    // below takes out the fixture's receiver and leaves this one.
    swipe->m_cCallback.add([&](SwipeControl::SWIPE_DIRECTION, int) { ++listener; });
    swipe->SetMethodToCall([&](SwipeControl::SWIPE_DIRECTION d, int) { other.push_back(d); });
    play({{Frame::Down, {10, 10}}, {Frame::Up, {10, 10}}});
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(other, std::vector<int>{SwipeControl::SD_TOUCH});
    EXPECT_EQ(listener, 1); // receivers added otherwise stay

    swipe->SetMethodToCall(nullptr);
    // Passing null removes the method set before, but the listener added by hand would still count
    // as a receiver, so the list is emptied too.
    swipe->m_cCallback.clear();
    // The press is not released on purpose: a tracking control would still have isTouching set
    // afterwards.
    play({{Frame::Down, {10, 10}}});
    EXPECT_FALSE(swipe->isTouching); // without receivers the control does not even track
}

TEST_F(SwipeControlTest, TouchControlForwardsSwipesAndSteeringWhileEnabled) {
    engine::Node& n = scene.root().createChild("field input");
    // The swipe control is put on the node before the touch control that forwards its reports. A
    // tap on ownSwipe must come out of control.mOnSwipe.
    auto& ownSwipe = n.addComponent<SwipeControl>();
    auto& control = n.addComponent<plonk::UiTouchControl>();
    std::vector<Report> got;
    // Frames are not counted in this test, so the frame field is a fixed 0 on both sides of the
    // comparisons.
    control.mOnSwipe.add([&](SwipeControl::SWIPE_DIRECTION d, int c) { got.push_back({d, c, 0}); });

    input.beginFrame();
    input.pointerDown(0, {200, 200});
    ownSwipe.update();
    input.beginFrame();
    input.pointerUp(0, {200, 200});
    ownSwipe.update();
    ASSERT_EQ(got, (std::vector<Report>{{SwipeControl::SD_TOUCH, 0, 0}}));

    // Keys and the gamepad give the same reports as swipes, with no direction changes.
    got.clear();
    input.beginFrame();
    input.keyDown("up");
    input.keyDown("left");
    input.pushDirection(engine::DirectionCommand::Down);
    input.pushDirection(engine::DirectionCommand::Right);
    input.keyDown("space");
    // Only the touch control is updated here, so these reports come from its own reading of keys
    // and directions, not from the swipe control. The comparison also fixes their order: keys,
    // then pushed directions, then space.
    control.update();
    EXPECT_EQ(got, (std::vector<Report>{{SwipeControl::SD_UP, 0, 0}, {SwipeControl::SD_LEFT, 0, 0},
                                        {SwipeControl::SD_DOWN, 0, 0}, {SwipeControl::SD_RIGHT, 0, 0},
                                        {SwipeControl::SD_TOUCH, 0, 0}}));

    // Disabling takes the forwarding receiver off the swipe control. Enabling must put back
    // exactly one; a second copy would report every swipe twice.
    control.setEnabled(false);
    EXPECT_TRUE(ownSwipe.m_cCallback.empty());
    control.setEnabled(true);
    EXPECT_EQ(ownSwipe.m_cCallback.size(), 1u);
}
