/*
 * Builds a static page of widgets from small helpers that each create a child node, place it and
 * attach a renderer or widget. Section cards sit behind at depth 1, and the widgets are placed
 * over them in canvas coordinates where y grows downwards. Three pieces are live: the click
 * counter, the slider's percentage and the button that closes the modal layer. Their callbacks
 * hold references to components or nodes of the same scene, so those must not be removed while the
 * widgets can still fire.
 */
#include "app/GalleryScene.h"

#include <cmath>
#include <string>

#include "engine/NumberFormat.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace app {
namespace {

using engine::Color;
using engine::Vec2;

const Color PANEL{0.20f, 0.18f, 0.31f, 1.0f};
const Color BUTTON{0.99f, 0.72f, 0.22f, 1.0f};
// Text colours use bytes from 0 to 255, while the panel colours above use fractions from 0 to 1.
const engine::Color32 INK{38, 28, 52, 255};
const engine::Color32 LIGHT{240, 236, 255, 255};
const engine::Color32 MUTED{170, 162, 200, 255};

// Order 2 keeps text above the panels, which use order 0 or 1. The returned reference lets a
// caller rewrite the text later, as the click counter and the percentage do.
engine::TextRenderer& addLabel(engine::Node& parent, const std::string& name, Vec2 pos, const std::string& text, int size,
                               engine::Color32 colour = LIGHT, engine::TextRenderer::Align align = engine::TextRenderer::Align::Left) {
    engine::Node& n = parent.createChild(name);
    n.transform().position = pos;
    auto& t = n.addComponent<engine::TextRenderer>();
    t.text = text;
    t.fontSize = size;
    t.color = colour;
    t.align = align;
    t.order = 2;
    return t;
}

engine::PanelRenderer& addPanel(engine::Node& n, Vec2 size, Color colour, float radius = 32.0f, int order = 0) {
    auto& p = n.addComponent<engine::PanelRenderer>();
    p.size = size;
    p.color = colour;
    p.radius = radius;
    p.order = order;
    return p;
}

// The panel and the Button share one node and one size, so the area drawn matches the area given
// to the button. The label is a child and moves with it.
engine::Button& addButton(engine::Node& parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& label) {
    engine::Node& n = parent.createChild(name);
    n.transform().position = pos;
    addPanel(n, size, BUTTON, 36.0f, 1);
    auto& b = n.addComponent<engine::Button>();
    b.size = size;
    addLabel(n, "label", {0, 0}, label, 60, INK, engine::TextRenderer::Align::Centre);
    return b;
}

/// A section card with a heading at its top-left.
engine::Node& addSection(engine::Node& root, const std::string& name, float top, float height, const std::string& heading) {
    engine::Node& n = root.createChild(name);
    n.transform().position = {540, top};
    n.transform().depth = 1; // behind the widgets placed on it
    auto& p = addPanel(n, {1000, height}, PANEL);
    // With the pivot at the top centre the card grows downwards from its position: top 170 and
    // height 270 cover y from 170 to 440, which leaves 20 before the next card at 460.
    p.pivot = {0.5f, 0.0f};
    addLabel(n, "heading", {-460, 50}, heading, 40, MUTED);
    return n;
}

} // namespace

void buildGalleryScene(engine::Scene& scene) {
    engine::Node& root = scene.root();
    root.createChild("ui events").addComponent<engine::UiEventSystem>();
    addLabel(root, "title", {540, 100}, "Widgets", 84, LIGHT, engine::TextRenderer::Align::Centre);

    // Buttons: one at rest, one held down, one that cannot be pressed.
    addSection(root, "buttons", 170, 270, "Buttons");
    auto& play = addButton(root, "play", {250, 320}, {340, 150}, "Play");
    engine::TextRenderer& clicks = addLabel(root, "clicks", {250, 412}, "", 32, MUTED, engine::TextRenderer::Align::Centre);
    // The count lives inside the closure, which is why the lambda is mutable. It is raised before
    // formatting, so the first click shows 1.
    play.onClick.add([&clicks, count = 0]() mutable { clicks.text = "Clicked " + engine::formatNumberN0(++count); });
    addButton(root, "held", {610, 320}, {300, 150}, "Held").setLook(true);
    auto& off = addButton(root, "unavailable", {900, 320}, {200, 150}, "Off");
    off.interactable = false;
    // The grey is set by hand on the panel that addButton has just attached, so the lookup finds
    // one.
    off.node().getComponent<engine::PanelRenderer>()->color = {0.45f, 0.42f, 0.55f, 1.0f};

    // Slider with its value shown.
    addSection(root, "sliders", 460, 200, "Slider");
    engine::Node& sn = root.createChild("volume");
    sn.transform().position = {480, 590};
    auto& slider = sn.addComponent<engine::Slider>();
    slider.size = {760, 120};
    engine::TextRenderer& percent = addLabel(root, "percent", {960, 590}, "", 52, LIGHT, engine::TextRenderer::Align::Right);
    // The label starts empty and gets its text from this listener alone, so the listener is
    // attached before the starting value is set. Rounding rather than truncating keeps a product
    // just under a whole number from showing one per cent too low.
    slider.onValueChanged.add([&percent](float v) { percent.text = std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; });
    slider.setValue(0.65f);

    // Toggles on and off.
    addSection(root, "toggles", 680, 200, "Toggles");
    for (int i = 0; i < 2; ++i) {
        engine::Node& tn = root.createChild(i == 0 ? "music" : "effects");
        tn.transform().position = {i == 0 ? 180.0f : 640.0f, 810};
        auto& t = tn.addComponent<engine::Toggle>();
        t.size = {200, 130};
        t.setIsOn(i == 0);
        addLabel(root, tn.name() + " label", {i == 0 ? 300.0f : 760.0f, 810}, i == 0 ? "Music" : "Effects", 52);
    }

    // A text field with text, and an empty one showing its placeholder.
    addSection(root, "fields", 900, 360, "Text fields");
    engine::Node& fn = root.createChild("name");
    fn.transform().position = {540, 1030};
    auto& field = fn.addComponent<engine::InputField>();
    field.size = {900, 120};
    field.setText("Plonk the Brave");
    field.maxLength = 24;
    engine::Node& en = root.createChild("empty name");
    en.transform().position = {540, 1175};
    auto& empty = en.addComponent<engine::InputField>();
    empty.size = {900, 120};
    empty.placeholder = "Type a name";

    // A scrolling list, scrolled part way so the clipped rows show at both edges.
    addSection(root, "lists", 1280, 615, "Scrolling list  (high scores)");
    engine::Node& ln = root.createChild("scores");
    ln.transform().position = {540, 1375};
    auto& list = ln.addComponent<engine::ScrollList>();
    list.size = {920, 500};
    // Pivoted at its top edge, the list covers y from 1375 to 1875, inside a card that ends at
    // 1895.
    list.pivot = {0.5f, 0.0f};
    list.rowHeight = 140;
    const long long scores[] = {1234567, 987654, 402100, 99870, 45000, 12345, 9000, 1200, 640, 50};
    // The bound must match the number of scores above.
    for (int i = 0; i < 10; ++i) {
        engine::Node& row = list.addRow("row " + std::to_string(i + 1));
        // The panel is as high as a row, so neighbours touch and the alternating colours tell them
        // apart.
        addPanel(row, {880, 140}, i % 2 ? Color{0.26f, 0.23f, 0.40f, 1} : Color{0.31f, 0.28f, 0.47f, 1}, 24.0f, 1);
        addLabel(row, "rank", {-400, 0}, std::to_string(i + 1) + ".", 52, MUTED);
        addLabel(row, "score", {400, 0}, engine::formatNumberN0(scores[i], "en"), 56, LIGHT, engine::TextRenderer::Align::Right);
    }
    // Ten rows of 140 make 1400 of content in a window of 500. An offset of 90 leaves 50 of the
    // first row at the top and shows 30 of the fifth at the bottom.
    list.setScroll(90);

    // A modal layer: the blocker shades and swallows everything below; the pop-up sits on it.
    engine::Node& modal = root.createChild("modal");
    // A smaller depth is nearer the viewer, so the layer covers the widgets built before it.
    modal.transform().depth = -10;
    modal.addComponent<engine::Blocker>().shade = {0.02f, 0.0f, 0.06f, 0.35f};
    engine::Node& popup = modal.createChild("popup");
    popup.transform().position = {540, 1790};
    addPanel(popup, {760, 190}, {0.36f, 0.30f, 0.55f, 1.0f}, 40.0f);
    addLabel(popup, "text", {-320, 0}, "Modal layer", 52);
    auto& close = addButton(popup, "close", {230, 0}, {240, 130}, "OK");
    // Switching off the layer's node takes the blocker, the pop-up and this button away together.
    // The nodes are hidden, not destroyed.
    close.onClick.add([&modal]() { modal.setActive(false); });
}

} // namespace app
