// The HUD's bands leave the field, and the character standing on any of its borders, uncovered.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Drawables.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "playfield/FieldView.h"
#include "screens/GameUIManager.h"

namespace {

// How far the character's figure (with its shadow) reaches from the point it stands on, in canvas
// units, as drawn by the shipped hero art at the field's scale.
constexpr float HERO_ABOVE = 66.0f;
constexpr float HERO_BELOW = 46.0f;

engine::CanvasRect worldRect(const engine::Node& n, engine::Vec2 size, engine::Vec2 pivot) {
    engine::WorldTransform w = n.worldTransform();
    engine::Vec2 s{size.x * w.scale.x, size.y * w.scale.y};
    return {{w.position.x - s.x * pivot.x, w.position.y - s.y * pivot.y}, s};
}

} // namespace

TEST(GameUIManagerLayout, NothingOfTheHudCoversTheFieldOrTheCharacterOnItsBorders) {
    engine::Scene scene("hud");
    engine::Node& hud = scene.root().createChild("hud");
    hud.addComponent<plonk::GameUIManager>();

    plonk::FieldLayout layout;
    engine::Vec2 topLeft = layout.toCanvas({0, 1350});
    engine::Vec2 bottomRight = layout.toCanvas({900, 0});
    engine::CanvasRect keepClear{{topLeft.x, topLeft.y - HERO_ABOVE},
                                 {bottomRight.x - topLeft.x, bottomRight.y - topLeft.y + HERO_ABOVE + HERO_BELOW}};

    std::vector<engine::QuadDrawable*> quads;
    hud.getComponentsInChildren(quads);
    std::vector<engine::UiWidget*> widgets;
    hud.getComponentsInChildren(widgets);
    ASSERT_GT(quads.size(), 5u);
    for (const engine::QuadDrawable* q : quads) {
        engine::CanvasRect r = worldRect(q->node(), q->size, q->pivot).intersect(keepClear);
        EXPECT_TRUE(r.size.x == 0.0f || r.size.y == 0.0f) << q->node().name() << " overlaps by " << r.size.y;
    }
    for (const engine::UiWidget* w : widgets) {
        engine::CanvasRect r = w->rect().intersect(keepClear);
        EXPECT_TRUE(r.size.x == 0.0f || r.size.y == 0.0f) << w->node().name() << " overlaps by " << r.size.y;
    }
}
