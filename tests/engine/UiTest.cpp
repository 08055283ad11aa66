// Pointer dispatch and the widgets: clicks, which element gets the pointer, slider and list ranges,
// text entry, clipping on a scaled canvas, and the muted look of a disabled button.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "support/DrawnScene.h"

using namespace engine;

namespace {

using T = PointerEvent::Type;

// Gives each test its own scene with one event system. scene has to be declared before events,
// because the initialiser of events already creates a node in it.
struct UiFixture : ::testing::Test {
    Scene scene{"ui"};
    UiEventSystem& events = scene.root().createChild("events").addComponent<UiEventSystem>();

    // Puts a W on a new node below parent, or below the root when parent is null. The scene owns
    // the node, so the returned reference is good for as long as the node lives. pos is the
    // parent's local position, and with the default pivot the widget is centred on it.
    template <typename W>
    W& widget(const std::string& name, Vec2 pos, Vec2 size, float depth = 0, Node* parent = nullptr) {
        Node& n = (parent ? *parent : scene.root()).createChild(name);
        n.transform().position = pos;
        n.transform().depth = depth;
        W& w = n.template addComponent<W>();
        w.size = size;
        return w;
    }
    // Sends down, move and up in a single process call, so a whole click or drag happens within
    // one frame and under one pointer id.
    void press(Vec2 down, Vec2 up, int id = 0) { events.process({{T::Down, id, down}, {T::Move, id, up}, {T::Up, id, up}}); }
};

/// Records which handler took the pointer.
struct Area : UiWidget {
    // Counts presses that reached this widget, so a test can tell which of several overlapping
    // areas was chosen.
    int downs = 0;
    void onPointerDown(const PointerEvent&) override { ++downs; }
};

} // namespace

// The button covers x 400..600 and y 425..575, so 800 is off it. A click needs both the press and
// the release inside, with the button interactable.
TEST_F(UiFixture, ButtonClicksOnlyWhenPressedAndReleasedInsideWhileInteractable) {
    struct Case {
        Vec2 down, up;
        bool interactable;
        int clicks;
    } cases[] = {
        {{500, 500}, {520, 510}, true, 1},  // inside, inside
        {{500, 500}, {800, 500}, true, 0},  // dragged off before release
        {{800, 500}, {500, 500}, true, 0},  // pressed outside, released inside
        {{500, 500}, {500, 500}, false, 0}, // not interactable
    };
    for (const Case& c : cases) {
        Button& b = widget<Button>("b", {500, 500}, {200, 150});
        b.interactable = c.interactable;
        int clicks = 0;
        b.onClick.add([&] { ++clicks; });
        press(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks) << c.down.x << " -> " << c.up.x << " interactable " << c.interactable;
        // The button stays in the scene and its callback refers to this round's clicks. Switching
        // the node off keeps it from taking the next round's press and from touching a counter
        // that is gone.
        b.node().setActive(false);
    }
}

TEST_F(UiFixture, ButtonShowsPressedLookWhileHeldAndRestoresIt) {
    Button& b = widget<Button>("b", {500, 500}, {200, 150});
    // The tint is checked on a renderer that sits on the button's own node. Starting from full
    // white means a darker pressed look has to lower the red channel.
    auto& quad = b.node().addComponent<RectRenderer>();
    quad.color = {1, 1, 1, 1};
    events.process({{T::Down, 1, {500, 500}}});
    EXPECT_TRUE(b.isPressed());
    EXPECT_LT(b.node().transform().scale.x, 1.0f);
    EXPECT_LT(quad.color.r, 1.0f);
    events.process({{T::Up, 1, {500, 500}}});
    // Compared exactly: a release has to bring back the original scale and colour, since a small
    // remainder would add up over many presses.
    EXPECT_EQ(b.node().transform().scale.x, 1.0f);
    EXPECT_EQ(quad.color, (Color{1, 1, 1, 1}));
}

// A smaller depth is nearer to the viewer and is asked first. At equal depth the higher order
// wins, and at equal order the node created later.
TEST_F(UiFixture, TopmostHandlerTakesThePointerAndBlockerSwallows) {
    Area& far = widget<Area>("far", {500, 500}, {300, 300}, 5);
    Area& near = widget<Area>("near", {500, 500}, {300, 300}, 1);
    Area& sameDepthLater = widget<Area>("later", {500, 500}, {300, 300}, 5);
    press({500, 500}, {500, 500});
    EXPECT_EQ(near.downs, 1);
    EXPECT_EQ(far.downs + sameDepthLater.downs, 0);

    near.node().setActive(false);
    press({500, 500}, {500, 500});
    EXPECT_EQ(sameDepthLater.downs, 1) << "at equal depth the later node is on top";
    // Both remaining areas have depth 5, so order alone now lifts the earlier node above the later
    // one.
    far.order = 3;
    press({500, 500}, {500, 500});
    EXPECT_EQ(far.downs, 1) << "a higher order is on top at equal depth";

    // The blocker has depth -10, in front of everything so far. It takes the press at (500, 500),
    // which lies outside the dialog's 100..300 square, while the dialog as its child still gets
    // its own press.
    Node& modal = scene.root().createChild("modal");
    modal.transform().depth = -10;
    modal.addComponent<Blocker>();
    Area& onModal = widget<Area>("dialog", {200, 200}, {200, 200}, 0, &modal);
    press({500, 500}, {500, 500});
    press({200, 200}, {200, 200});
    // The 2 is one earlier press for each area; a third would mean that the press went through the
    // blocker.
    EXPECT_EQ(far.downs + sameDepthLater.downs, 2) << "the blocker swallowed the press below it";
    EXPECT_EQ(onModal.downs, 1);
}

// The pressed handler keeps its pointer id until release, even when the pointer leaves it. Pointer
// 1 ends at y 900, outside both sliders, and still drags the first one to its right end.
TEST_F(UiFixture, DragAndReleaseGoToTheHandlerThatWasPressedPerPointer) {
    Slider& a = widget<Slider>("a", {540, 300}, {600, 120});
    Slider& b = widget<Slider>("b", {540, 800}, {600, 120});
    // Two fingers at once; the second finger's moves must not touch the first slider.
    events.process({{T::Down, 1, {300, 300}}, {T::Down, 2, {780, 800}}, {T::Move, 1, {780, 900}}, {T::Move, 2, {300, 100}}});
    EXPECT_FLOAT_EQ(a.value(), 1.0f);
    EXPECT_FLOAT_EQ(b.value(), 0.0f);
}

TEST_F(UiFixture, SliderMapsTheTrackToZeroOneAndClamps) {
    // 600 wide with 60-unit rounded ends: the knob travels x = 300..780.
    Slider& s = widget<Slider>("s", {540, 500}, {600, 120});
    std::vector<float> seen;
    s.onValueChanged.add([&](float v) { seen.push_back(v); });
    events.process({{T::Down, 0, {540, 500}}});
    EXPECT_FLOAT_EQ(s.value(), 0.5f);
    events.process({{T::Move, 0, {420, 900}}});
    EXPECT_FLOAT_EQ(s.value(), 0.25f) << "only x counts once dragging";
    // The second move goes further past the end but the value stays 1, so it must not raise the
    // event again.
    events.process({{T::Move, 0, {5000, 500}}, {T::Move, 0, {6000, 500}}});
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    events.process({{T::Move, 0, {-100, 500}}, {T::Up, 0, {-100, 500}}});
    EXPECT_FLOAT_EQ(s.value(), 0.0f);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.25f, 1.0f, 0.0f})) << "raised once per change";
}

// The toggle starts off and covers x 440..640. The second press is released at 900, so it does not
// count as a click, and only the first and third flip the value.
TEST_F(UiFixture, ToggleFlipsOnClick) {
    Toggle& t = widget<Toggle>("t", {540, 500}, {200, 120});
    std::vector<bool> seen;
    t.onValueChanged.add([&](bool v) { seen.push_back(v); });
    press({540, 500}, {540, 500});
    press({540, 500}, {900, 500});
    press({540, 500}, {560, 510});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(UiFixture, ScrollListClampsAndHidesRowsOutsideItsView) {
    ScrollList& list = widget<ScrollList>("list", {540, 400}, {900, 500});
    // Pivot at the top centre: the list covers x 90..990 and y 400..900, so list y is canvas y
    // minus 400 before scrolling.
    list.pivot = {0.5f, 0.0f};
    list.rowHeight = 100;
    list.spacing = 10;
    std::vector<Area*> rows;
    for (int i = 0; i < 10; ++i) {
        Area& a = list.addRow("row").addComponent<Area>();
        // Rows are 800 wide and cover x 140..940. The drags below start at x = 110, in the margin,
        // because a row would take the press for itself.
        a.size = {800, 100};
        rows.push_back(&a);
    }
    // 10 rows of 100 with 11 gaps of 10 make 1110; the view shows 500.
    EXPECT_FLOAT_EQ(list.maxScroll(), 610.0f);

    events.process({{T::Down, 0, {540, 1000}}}); // below the list: nobody
    events.process({{T::Down, 0, {110, 800}}, {T::Move, 0, {110, 200}}, {T::Up, 0, {110, 200}}}); // list margin, drag up 600
    EXPECT_FLOAT_EQ(list.scroll(), 600.0f);
    // Dragging up another 700 from 600 would reach 1300, well past the limit.
    events.process({{T::Down, 0, {110, 800}}, {T::Move, 0, {110, 100}}, {T::Up, 0, {110, 100}}});
    EXPECT_FLOAT_EQ(list.scroll(), 610.0f) << "clamped at the end";
    events.process({{T::Down, 0, {110, 410}}, {T::Move, 0, {110, 1900}}, {T::Up, 0, {110, 1900}}});
    EXPECT_FLOAT_EQ(list.scroll(), 0.0f) << "clamped at the top";

    // Row 5 lies at list y 450..550, across the view's bottom edge at 500 (canvas 900): it takes a
    // press above the edge but not below it, where it is clipped away.
    EXPECT_EQ(events.topmostAt({540, 895}), rows[4]);
    EXPECT_EQ(events.topmostAt({540, 905}), nullptr);
    // Moves every row up by 100. The first, at list y 10..110, now covers canvas 310..410, of
    // which only 400..410 is visible.
    list.setScroll(100);
    EXPECT_EQ(events.topmostAt({540, 395}), nullptr) << "row 1 now pokes above the view; the press is outside the clip";
    EXPECT_EQ(events.topmostAt({540, 425}), rows[1]) << "row 2 at list y 120..220 shows at 420..520";
}

TEST_F(UiFixture, InputFieldFocusesOnClickAndEditsText) {
    Input input;
    // Installs a local object as the global input, so it has to be taken out again before the test
    // returns, or a dangling pointer would be left behind.
    Input::install(&input);
    InputField& f = widget<InputField>("f", {540, 500}, {800, 120});
    f.maxLength = 5;
    std::string submitted;
    f.onSubmit.add([&](const std::string& s) { submitted = s; });
    // Plays one frame in the order that matters: begin the frame, feed the events, dispatch
    // pointers, then update the field. Focus changes in process, so the update already sees the
    // result of a click from the same frame.
    auto frame = [&](auto&& feed) {
        input.beginFrame();
        feed();
        events.process(input.pointerEvents());
        f.update();
    };
    frame([&] { input.textInput("ignored"); });
    EXPECT_EQ(f.text(), "") << "typing needs focus";
    frame([&] { input.pointerDown(0, {540, 500}); input.pointerUp(0, {540, 500}); });
    EXPECT_TRUE(f.isFocused());
    EXPECT_TRUE(input.textInputWanted());
    // The two pieces arrive in one frame and are joined to eight characters. The five that are
    // kept take six bytes, since ö needs two in UTF-8.
    frame([&] { input.textInput("Plö"); input.textInput("nkers"); });
    EXPECT_EQ(f.text(), "Plönk") << "cut to five characters, not five bytes";
    // Three presses in one frame count as three: they remove k, n and then ö.
    frame([&] { input.keyDown("backspace"); input.keyDown("backspace"); input.keyDown("backspace"); });
    EXPECT_EQ(f.text(), "Pl") << "backspace removes a whole two-byte character";
    frame([&] { input.keyDown("return"); });
    EXPECT_EQ(submitted, "Pl");
    EXPECT_FALSE(f.isFocused());
    // Return ended the focus, so the field is clicked again before the test of a press elsewhere.
    frame([&] { input.pointerDown(0, {540, 500}); input.pointerUp(0, {540, 500}); });
    frame([&] { input.pointerDown(0, {540, 1500}); });
    EXPECT_FALSE(f.isFocused()) << "a press elsewhere ends the focus";
    EXPECT_FALSE(input.textInputWanted());
    Input::install(nullptr);
}

TEST(LocalisedText, ShowsTheResolvedKeyOrItsOwnText) {
    LocalisedText t;
    t.text = "fallback";
    t.refresh();
    EXPECT_EQ(t.text, "fallback");
    // The resolver is shared by all LocalisedText objects, so the test resets it at the end to
    // keep it from reaching later tests. Before the key is set, refresh leaves the text as it was.
    LocalisedText::setResolver([](const std::string& key) { return "[" + key + "]"; });
    t.key = "menu.play";
    t.refresh();
    EXPECT_EQ(t.text, "[menu.play]");
    LocalisedText::setResolver(nullptr);
}

TEST(RendererClip, ClipRectangleIsInCanvasUnitsOnAScaledWindow) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The inner block destroys the renderer before the video subsystem is shut down; the other
        // order would leave it releasing SDL objects too late.
        Renderer r;
        RendererOptions o;
        o.headless = true;
        o.windowWidth = 540; // half the canvas
        o.windowHeight = 960;
        ASSERT_TRUE(r.open(o));
        r.beginFrame({0, 0, 0, 255});
        // Given as position and size: this clip covers x 100..400 and y 200..600 of the canvas,
        // which is 50..200 by 100..300 in window pixels.
        r.pushClip({{100, 200}, {300, 400}});
        r.pushClip({{0, 0}, {200, 2000}}); // nested: the overlap is 100..200 x 200..600
        r.fillRect({0, 0}, {1080, 1920}, {1, 0, 0, 1});
        r.popClip();
        r.fillRect({250, 0}, {830, 1920}, {0, 0, 1, 1}); // the outer clip again
        r.popClip();
        std::vector<uint32_t> px(540 * 960);
        // Read back before anything is presented, because SDL leaves the back buffer's content
        // undefined after a present. The pitch is 540 pixels of 4 bytes.
        ASSERT_EQ(SDL_RenderReadPixels(r.sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), 540 * 4), 0);
        auto at = [&](int cx, int cy) { // canvas point -> RGBA bytes of the half-size output
            uint32_t v = px[static_cast<size_t>(cy / 2) * 540 + static_cast<size_t>(cx / 2)];
            // RGBA32 fixes the order of the bytes in memory, so reading them one by one gives red,
            // green and blue on any byte order.
            const auto* b = reinterpret_cast<const uint8_t*>(&v);
            return std::vector<int>{b[0], b[1], b[2]};
        };
        EXPECT_EQ(at(150, 300), (std::vector<int>{255, 0, 0}));
        EXPECT_EQ(at(220, 300), (std::vector<int>{0, 0, 0})) << "outside the inner clip";
        EXPECT_EQ(at(300, 300), (std::vector<int>{0, 0, 255})) << "inside the outer clip again";
        EXPECT_EQ(at(450, 300), (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(at(50, 300), (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(at(150, 700), (std::vector<int>{0, 0, 0}));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(ButtonLook, NotInteractableDrawsMutedAndFollowsChangesAtOnce) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        Scene scene{"look"};
        Node& n = scene.root().createChild("button");
        n.transform().position = {540, 960};
        const Color face{0.99f, 0.72f, 0.22f, 1.0f};
        auto& panel = n.addComponent<PanelRenderer>();
        panel.size = {600, 150};
        panel.color = face;
        Button& b = n.addComponent<Button>();
        b.size = panel.size;
        Node& icon = n.createChild("icon");
        // Relative to the button, so the icon's centre lands at x = 540 - 250 = 290, where it is
        // probed below.
        icon.transform().position = {-250, 0};
        auto& iconQuad = icon.addComponent<RectRenderer>();
        iconQuad.size = {40, 40};
        iconQuad.color = {0.2f, 0.6f, 1.0f, 1.0f};

        testing_support::DrawnScene d;
        ASSERT_TRUE(d.open());
        d.draw(scene);
        EXPECT_TRUE(d.shows(540, 960, face));
        EXPECT_TRUE(d.shows(290, 960, iconQuad.color));

        b.interactable = false;
        d.draw(scene);
        EXPECT_FALSE(d.shows(540, 960, face)) << "the face changes as soon as the button stops taking input";
        EXPECT_FALSE(d.shows(290, 960, iconQuad.color)) << "what sits on the button is muted with it";
        // Muted: far less saturated (the spread of the channels) and darker than the face.
        Color32 muted = d.at(540, 960), enabled = face.toColor32();
        // The face spans from about 252 in red to about 56 in blue, a spread near 196, so the
        // muted colour has to stay below about 65.
        auto spread = [](Color32 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
        EXPECT_LT(spread(muted), spread(enabled) / 3);
        EXPECT_LT(relativeLuminance(Color::fromColor32(muted)), relativeLuminance(face) * 0.7f);
        EXPECT_EQ(panel.color, face) << "the colour set on the face is left alone";
        int clicks = 0;
        b.onClick.add([&] { ++clicks; });
        // Called directly, without a pointer, to show that interactable guards the activation
        // itself and not just the pointer path.
        b.activate();
        EXPECT_EQ(clicks, 0);

        b.interactable = true;
        d.draw(scene);
        EXPECT_TRUE(d.shows(540, 960, face));
        b.activate();
        EXPECT_EQ(clicks, 1);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
