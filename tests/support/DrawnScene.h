// Draws a scene into a headless renderer at the canvas size (one pixel per canvas unit), in the
// app's drawing order, and reads the pixels back, for tests of how things look.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace testing_support {

class DrawnScene {
public:
    /// SDL's video must be initialised first. Text is drawn with the game's fonts.
    bool open() {
        engine::RendererOptions o;
        o.headless = true;
        o.windowWidth = engine::CANVAS_WIDTH;
        o.windowHeight = engine::CANVAS_HEIGHT;
        engine::setDefaultFonts(renderer_);
        return renderer_.open(o);
    }
    /// Draws over black: far (larger depth) first, then sorting order, then tree order.
    void draw(engine::Scene& scene) {
        std::vector<engine::DrawItem> items;
        scene.collectDrawables(items);
        std::stable_sort(items.begin(), items.end(), [](const engine::DrawItem& a, const engine::DrawItem& b) {
            if (a.world.depth != b.world.depth) return a.world.depth > b.world.depth;
            int oa = a.component->sortingOrder(), ob = b.component->sortingOrder();
            if (oa != ob) return oa < ob;
            return a.treeIndex < b.treeIndex;
        });
        renderer_.beginFrame({0, 0, 0, 255});
        for (engine::DrawItem& i : items) i.component->draw(renderer_, i.world);
        pixels_.assign(static_cast<size_t>(engine::CANVAS_WIDTH) * engine::CANVAS_HEIGHT, 0);
        SDL_RenderReadPixels(renderer_.sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels_.data(), engine::CANVAS_WIDTH * 4);
    }
    /// The colour drawn at a canvas point (opaque).
    engine::Color32 at(int x, int y) const {
        const auto* b = reinterpret_cast<const uint8_t*>(&pixels_[static_cast<size_t>(y) * engine::CANVAS_WIDTH + static_cast<size_t>(x)]);
        return {b[0], b[1], b[2], 255};
    }
    /// The colour at a point matches `c` within a step of rounding.
    bool shows(int x, int y, engine::Color c) const {
        engine::Color32 a = at(x, y), b = c.toColor32();
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    }

    engine::Renderer& renderer() { return renderer_; }

private:
    engine::Renderer renderer_;
    std::vector<uint32_t> pixels_;
};

} // namespace testing_support
