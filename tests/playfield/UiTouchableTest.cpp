// The touch surface over the field delivers pointer down, drag and up (id and canvas position)
// through the UI event system; the status marker shows the right sprite at a field position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/UiEvents.h"
#include "playfield/TouchStatusMarker.h"
#include "playfield/UiTouchControl.h"

namespace {

struct Seen {
    std::string what;
    int id;
    engine::Vec2 at;
    bool operator==(const Seen&) const = default;
};

} // namespace

// Follows a pointer from the input through the event system and the touchable surface to the
// receivers on the touch control of the same node.
TEST(UiTouchable, DeliversPointerMessagesOverTheFieldOnly) {
    engine::Input input;
    engine::Input::install(&input);
    engine::Scene scene("touch");
    auto& events = scene.root().createChild("events").addComponent<engine::UiEventSystem>();
    engine::Node& field = scene.root().createChild("field input");
    auto& control = field.addComponent<plonk::UiTouchControl>();
    field.addComponent<plonk::UiTouchable>(plonk::FieldLayout{});
    std::vector<Seen> seen;
    control.mOnPointerDown.add([&](int id, engine::Vec2 p) { seen.push_back({"down", id, p}); });
    control.mOnDrag.add([&](int id, engine::Vec2 p) { seen.push_back({"drag", id, p}); });
    control.mOnPointerUp.add([&](int id, engine::Vec2 p) { seen.push_back({"up", id, p}); });

    // Runs one input frame. The event system is updated by hand after the feed, as the scene
    // itself is not ticked.
    auto frame = [&](auto&& feed) {
        input.beginFrame();
        feed();
        events.update();
    };
    frame([&] { input.pointerDown(3, {500, 900}); });
    frame([&] { input.pointerMove(3, {520, 880}); });
    frame([&] { input.pointerUp(3, {520, 880}); });
    // Above the field (the HUD band): not the surface's.
    frame([&] { input.pointerDown(4, {500, 200}); });
    frame([&] { input.pointerUp(4, {500, 200}); });
    // Pointer 4 must leave no entry at all, neither for its press nor for its release, and the
    // three messages of pointer 3 keep their order and id.
    EXPECT_EQ(seen, (std::vector<Seen>{{"down", 3, {500, 900}}, {"drag", 3, {520, 880}}, {"up", 3, {520, 880}}}));

    // With no receivers the messages go nowhere.
    control.mOnPointerDown.clear();
    control.mOnDrag.clear();
    control.mOnPointerUp.clear();
    frame([&] { input.pointerDown(5, {300, 1000}); });
    frame([&] { input.pointerUp(5, {300, 1000}); });
    // Still the three entries from before: pointer 5 added none.
    EXPECT_EQ(seen.size(), 3u);
    // `input` is a local variable, so the global pointer to it must be gone before the test
    // returns.
    engine::Input::install(nullptr);
}

TEST(TouchStatusMarker, HiddenUntilShownThenShowsTheVerdictAtTheFieldPosition) {
    engine::Scene scene("marker");
    auto& marker = scene.root().createChild("marker").addComponent<plonk::TouchStatusMarker>(plonk::FieldLayout{});
    EXPECT_FALSE(marker.isShown());
    marker.show(true, {100, 200});
    EXPECT_TRUE(marker.isShown());
    EXPECT_EQ(marker.image()->image, marker.correctSprite);
    // The point given to show() is in field coordinates. (100, 200) lands at (190, 1450) on the
    // canvas, so the marker has to convert it through its layout.
    EXPECT_EQ(marker.node().transform().position, (engine::Vec2{190, 1450}));
    // Called while the marker is still shown: the sprite and the verdict must change without a
    // hide() in between.
    marker.show(false, {0, 0});
    EXPECT_EQ(marker.image()->image, marker.incorrectSprite);
    EXPECT_FALSE(marker.currentlyCorrect);
    marker.hide();
    EXPECT_FALSE(marker.isShown());
}
