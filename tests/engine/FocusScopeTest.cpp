// Keyboard and gamepad focus: which widget the keys reach, what activate and left/right do to it,
// which scope owns the keys, and that keys a scope uses do not also steer the game.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "support/DrawnScene.h"

#include "engine/FocusScope.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

using namespace engine;
using D = DirectionCommand;

namespace {

/// A screen of five widgets under one scope (canvas centres):
///
///              slider (540, 300), 600 wide
///     button A (340, 600)      button B (740, 600)
///              off    (540, 760), not interactable
///              toggle (540, 950)
struct FocusFixture : ::testing::Test {
    Input input;
    Scene scene{"focus"};
    Node& screen = scene.root().createChild("screen");
    FocusScope& scope = screen.addComponent<FocusScope>();
    Slider& slider = add<Slider>("slider", {540, 300}, {600, 120});
    Button& a = add<Button>("a", {340, 600}, {300, 130});
    Button& b = add<Button>("b", {740, 600}, {300, 130});
    Button& off = add<Button>("off", {540, 760}, {300, 100});
    Toggle& toggle = add<Toggle>("toggle", {540, 950}, {200, 120});
    int clicksA = 0, clicksB = 0, clicksOff = 0;

    void SetUp() override {
        Input::install(&input);
        off.interactable = false;
        slider.setValue(0.5f);
        a.onClick.add([this] { ++clicksA; });
        b.onClick.add([this] { ++clicksB; });
        off.onClick.add([this] { ++clicksOff; });
        scope.setFirstFocus(a);
    }
    void TearDown() override {
        scene.destroyAll();
        Input::install(nullptr);
    }

    template <typename W>
    W& add(const std::string& name, Vec2 pos, Vec2 size, Node* parent = nullptr) {
        Node& n = (parent ? *parent : screen).createChild(name);
        n.transform().position = pos;
        W& w = n.template addComponent<W>();
        w.size = size;
        return w;
    }
    /// One frame with these keys going down.
    void frame(const std::vector<std::string>& keys) {
        input.beginFrame();
        for (const std::string& k : keys) input.keyDown(k);
        scene.update();
    }
    std::string focusedName() {
        UiWidget* f = scope.focused();
        return f ? f->node().name() : "none";
    }
};

TEST_F(FocusFixture, KeysMoveTheFocusAndPressWhatItRestsOn) {
    struct Case {
        std::vector<std::string> keys; // one frame each
        std::string focused;
        int clicksA, clicksB;
        bool toggleOn;
        float sliderValue;
    } cases[] = {
        {{}, "a", 0, 0, false, 0.5f},                                 // the first focus
        {{"right"}, "b", 0, 0, false, 0.5f},
        {{"right", "right"}, "b", 0, 0, false, 0.5f},                 // nothing further right
        {{"right", "left"}, "a", 0, 0, false, 0.5f},
        {{"down"}, "toggle", 0, 0, false, 0.5f},                      // skips the one that is not interactable
        {{"down", "up", "up"}, "slider", 0, 0, false, 0.5f},
        {{"up", "left"}, "slider", 0, 0, false, 0.4f},                // left and right step a slider
        {{"up", "right", "right", "right"}, "slider", 0, 0, false, 0.8f},
        {{"up", "down"}, "a", 0, 0, false, 0.5f},                     // of two as near, the first
        {{"return"}, "a", 1, 0, false, 0.5f},
        {{"right", "space"}, "b", 0, 1, false, 0.5f},
        {{"down", "pad_a", "pad_a"}, "toggle", 0, 0, false, 0.5f},    // on, then off again
        {{"down", "return"}, "toggle", 0, 0, true, 0.5f},
        {{"d", "s"}, "toggle", 0, 0, false, 0.5f},                    // WASD and the d-pad move too
        {{"pad_dpup", "pad_dpright"}, "slider", 0, 0, false, 0.6f},
    };
    for (const Case& c : cases) {
        std::string keys;
        for (const std::string& k : c.keys) keys += k + " ";
        SCOPED_TRACE(keys);
        clicksA = clicksB = 0;
        toggle.setIsOn(false);
        slider.setValue(0.5f);
        screen.setActive(false); // each case starts afresh on the first focus
        screen.setActive(true);
        for (const std::string& k : c.keys) frame({k});
        EXPECT_EQ(focusedName(), c.focused);
        EXPECT_EQ(clicksA, c.clicksA);
        EXPECT_EQ(clicksB, c.clicksB);
        EXPECT_EQ(toggle.isOn(), c.toggleOn);
        EXPECT_NEAR(slider.value(), c.sliderValue, 1e-5f);
    }
    EXPECT_EQ(clicksOff, 0);
}

TEST_F(FocusFixture, StickStepsTheFocusLikeTheDpad) {
    input.beginFrame();
    input.stickMoved(0.9f, 0.0f);
    scene.update();
    EXPECT_EQ(focusedName(), "b");
}

TEST(SliderKeys, StepsLandOnMultiplesOfTheStepAndStopAtTheEnds) {
    struct Case {
        float from;
        int direction;
        float to;
        int changes;
    } cases[] = {
        {0.5f, +1, 0.6f, 1}, {0.55f, +1, 0.6f, 1}, {0.55f, -1, 0.5f, 1}, {0.6f, +1, 0.7f, 1},
        {0.95f, +1, 1.0f, 1}, {1.0f, +1, 1.0f, 0}, {0.05f, -1, 0.0f, 1}, {0.0f, -1, 0.0f, 0},
    };
    for (const Case& c : cases) {
        Slider s;
        s.setValue(c.from);
        int changes = 0;
        s.onValueChanged.add([&](float) { ++changes; });
        EXPECT_TRUE(s.adjust(c.direction));
        EXPECT_NEAR(s.value(), c.to, 1e-5f) << c.from << " " << c.direction;
        EXPECT_EQ(changes, c.changes) << c.from << " " << c.direction;
    }
    // Ten steps from the bottom reach the top exactly, without a rounding error short of it.
    Slider s;
    for (int i = 0; i < 10; ++i) s.adjust(+1);
    EXPECT_EQ(s.value(), 1.0f);
}

TEST_F(FocusFixture, FocusLeavesAWidgetThatStopsTakingItForTheNearest) {
    frame({"right"});
    ASSERT_EQ(focusedName(), "b");
    b.interactable = false;
    EXPECT_EQ(focusedName(), "slider") << "361 away, the toggle 403 and A 400";
    slider.node().setActive(false);
    EXPECT_EQ(focusedName(), "a");
    a.node().destroy();
    scene.endOfFrame();
    EXPECT_EQ(focusedName(), "toggle");
    toggle.interactable = false;
    EXPECT_EQ(focusedName(), "none");
    EXPECT_FALSE(scope.claimsKeys()) << "nothing to focus: the keys go back to the game";
}

TEST_F(FocusFixture, WithoutAFirstFocusTheFirstWidgetInTreeOrderTakesIt) {
    FocusScope& other = scene.root().createChild("other").addComponent<FocusScope>();
    // Tree order, not the place on screen.
    Node& first = other.node().createChild("first");
    first.transform().position = {540, 1500};
    first.addComponent<Button>();
    Node& second = other.node().createChild("second");
    second.transform().position = {540, 100};
    second.addComponent<Button>();
    ASSERT_NE(other.focused(), nullptr);
    EXPECT_EQ(other.focused()->node().name(), "first");
}

TEST_F(FocusFixture, TheLatestActiveScopeOwnsTheKeysAndKeepsThemFromSteering) {
    EXPECT_EQ(FocusScope::owner(), &scope);
    frame({"left", "return"});
    EXPECT_TRUE(input.directionCommands().empty()) << "arrows belong to the screen";
    EXPECT_FALSE(input.activatePressed());
    EXPECT_EQ(input.deviceDirections(), (std::vector<D>{D::Left}));
    input.pushDirection(D::Up); // a swipe still steers
    EXPECT_EQ(input.directionCommands(), (std::vector<D>{D::Up}));

    // A screen opened over this one takes the keys; its own buttons answer, this one's do not.
    Node& popUp = scene.root().createChild("pop-up");
    FocusScope& top = popUp.addComponent<FocusScope>();
    int topClicks = 0;
    Node& ok = popUp.createChild("ok");
    ok.addComponent<Button>().onClick.add([&] { ++topClicks; });
    EXPECT_EQ(FocusScope::owner(), &top);
    clicksA = 0;
    frame({"return"});
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(clicksA, 0);

    // Closing it hands the keys back.
    popUp.setActive(false);
    EXPECT_EQ(FocusScope::owner(), &scope);
    frame({"return"});
    EXPECT_EQ(clicksA, 1);

    // With no scope active the same keys steer and activate the game again.
    screen.setActive(false);
    EXPECT_EQ(FocusScope::owner(), nullptr);
    frame({"left", "space"});
    EXPECT_EQ(input.directionCommands(), (std::vector<D>{D::Left, D::Stop}));
    EXPECT_TRUE(input.activatePressed());
    EXPECT_EQ(clicksA, 1);
}

TEST_F(FocusFixture, ScopeWithNothingToFocusLeavesTheKeysToTheGame) {
    Node& banner = scene.root().createChild("banner");
    banner.addComponent<FocusScope>();
    banner.createChild("text").addComponent<TextRenderer>();
    frame({"up", "return"});
    EXPECT_EQ(input.directionCommands(), (std::vector<D>{D::Up}));
    EXPECT_TRUE(input.activatePressed());
    EXPECT_EQ(clicksA, 0) << "the screen below does not get them either";
}

TEST_F(FocusFixture, NestedScopeTakesTheKeysAndKeepsItsWidgetsToItself) {
    Node& panel = screen.createChild("panel");
    FocusScope& inner = panel.addComponent<FocusScope>();
    Button& innerButton = add<Button>("inner", {540, 1500}, {300, 130}, &panel);
    int innerClicks = 0;
    innerButton.onClick.add([&] { ++innerClicks; });
    EXPECT_EQ(FocusScope::owner(), &inner);
    frame({"return"});
    EXPECT_EQ(innerClicks, 1);
    EXPECT_EQ(clicksA, 0);
    // The outer scope cannot reach the inner one's button, whichever owns the keys.
    scope.focus(innerButton);
    EXPECT_EQ(focusedName(), "a");
    frame({"down", "down", "down"});
    EXPECT_EQ(innerClicks, 1);
}

TEST_F(FocusFixture, TypingInATextFieldKeepsTheKeysFromTheFocus) {
    InputField& field = add<InputField>("name", {540, 1200}, {600, 120});
    field.focus();
    frame({"right", "space"});
    EXPECT_EQ(focusedName(), "a");
    EXPECT_EQ(clicksA, 0);
    field.blur();
}

TEST_F(FocusFixture, RingShowsAroundTheFocusedWidgetOnlyForTheOwner) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        testing_support::DrawnScene d;
        ASSERT_TRUE(d.open());
        // A sits at x 190..490, y 535..665: a dark edge 5..8 units outside it, the light band
        // 8..17, a dark edge 17..20.
        const int bandX = 190 - 12, midY = 600;
        const Color black{0, 0, 0, 1};
        d.draw(scene);
        EXPECT_TRUE(d.shows(bandX, midY, scope.ringColour)) << "left of A";
        EXPECT_TRUE(d.shows(490 + 12, midY, scope.ringColour)) << "right of A";
        EXPECT_TRUE(d.shows(340, 535 - 12, scope.ringColour)) << "above A";
        EXPECT_TRUE(d.shows(340, 665 + 12, scope.ringColour)) << "below A";
        EXPECT_TRUE(d.shows(190 - 6, midY, scope.ringEdgeColour)) << "the inner edge";
        EXPECT_TRUE(d.shows(190 - 19, midY, scope.ringEdgeColour)) << "the outer edge";
        EXPECT_TRUE(d.shows(190 - 2, midY, black)) << "the gap";
        EXPECT_TRUE(d.shows(190 - 22, midY, black)) << "outside the ring";
        EXPECT_TRUE(d.shows(340, midY, black)) << "the widget itself is not covered";
        EXPECT_FALSE(d.shows(590 - 12, midY, scope.ringColour)) << "not around B";

        frame({"right"});
        d.draw(scene);
        EXPECT_FALSE(d.shows(bandX, midY, scope.ringColour)) << "moved off A";
        EXPECT_TRUE(d.shows(590 - 12, midY, scope.ringColour)) << "around B now";

        // A slider's ring hugs its knob's travel (84 high), not its 120-high touch target.
        frame({"up"});
        d.draw(scene);
        EXPECT_TRUE(d.shows(400, 300 - 42 - 12, scope.ringColour)) << "above the knob's travel";
        EXPECT_FALSE(d.shows(400, 300 - 60 - 12, scope.ringColour)) << "not above the touch target";
        frame({"down"});

        // A scope opened on top owns the focus: only its ring shows.
        Node& popUp = scene.root().createChild("pop-up");
        popUp.addComponent<FocusScope>();
        Node& ok = popUp.createChild("ok");
        ok.transform().position = {540, 1500};
        ok.addComponent<Button>();
        d.draw(scene);
        EXPECT_FALSE(d.shows(590 - 12, midY, scope.ringColour));
        EXPECT_TRUE(d.shows(540, 1500 - 60 - 12, scope.ringColour)) << "above the pop-up's button";
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
