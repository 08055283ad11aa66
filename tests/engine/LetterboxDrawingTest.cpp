// Drawing in a window of another shape than the canvas (the letterbox, and a canvas scaled below
// one pixel per unit): screenshots hold the canvas without the bars, a translucent rounded panel
// blends evenly over every row, and a turning copy lands where its unturned copy does.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Texture.h"
#include "support/HeadlessWindow.h"
#include "support/TempDir.h"

namespace {

struct Shot {
    int w = 0, h = 0;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{nullptr, SDL_FreeSurface};
    engine::Color32 at(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        const uint8_t* p = row + static_cast<size_t>(x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

class LetterboxDrawing : public testing_support::HeadlessWindow {
protected:
    /// The frame drawn so far, through the game's screenshot, read back as RGBA.
    Shot shot() {
        Shot s;
        const std::string file = dir.file("shot.png");
        EXPECT_TRUE(renderer.screenshot(file));
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return s;
        s.surface.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(loaded);
        s.w = s.surface->w;
        s.h = s.surface->h;
        return s;
    }
    /// Centre of the red pixels of a shot.
    static std::pair<double, double> redCentre(const Shot& s) {
        double sx = 0, sy = 0, n = 0;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                if (s.at(x, y).r > 128 && s.at(x, y).g < 64) sx += x, sy += y, ++n;
        return n > 0 ? std::pair{sx / n, sy / n} : std::pair{-1.0, -1.0};
    }

    testing_support::TempDir dir;
};

TEST_P(LetterboxDrawing, ScreenshotHoldsTheCanvasWithoutBars) {
    const auto [ww, wh] = GetParam();
    renderer.beginFrame({0, 0, 0, 255});
    renderer.fillRect({0, 0}, {engine::CANVAS_WIDTH, engine::CANVAS_HEIGHT}, {1, 0, 0, 1});
    const Shot s = shot();
    ASSERT_TRUE(s.surface);
    const double scale = std::min(double(ww) / engine::CANVAS_WIDTH, double(wh) / engine::CANVAS_HEIGHT);
    EXPECT_NEAR(s.w, engine::CANVAS_WIDTH * scale, 1.0);
    EXPECT_NEAR(s.h, engine::CANVAS_HEIGHT * scale, 1.0);
    // The bars would stand at the sides (or above and below); the canvas's own edges are red.
    for (auto [x, y] : {std::pair{0, s.h / 2}, {s.w - 1, s.h / 2}, {s.w / 2, 0}, {s.w / 2, s.h / 2}})
        EXPECT_EQ(s.at(x, y).r, 255) << "a bar at " << x << "," << y;
}

TEST_P(LetterboxDrawing, TranslucentRoundedPanelBlendsEvenlyOnEveryRow) {
    renderer.beginFrame({0, 0, 0, 255});
    // A tutorial box: 860 x 150 with a radius of 50, half covering.
    renderer.fillRoundedRect({110, 1425}, {860, 150}, 50.0f, {1, 1, 1, 0.5f});
    const Shot s = shot();
    ASSERT_TRUE(s.surface);
    const double scale = double(s.h) / engine::CANVAS_HEIGHT;
    const int x = s.w / 2, top = int(std::ceil(1425 * scale)) + 1, bottom = int((1425 + 150) * scale) - 2;
    const engine::Color32 middle = s.at(x, (top + bottom) / 2);
    EXPECT_NEAR(middle.r, 128, 2);
    for (int y = top; y <= bottom; ++y) EXPECT_EQ(s.at(x, y).r, middle.r) << "row " << y << " of " << top << ".." << bottom;
}

TEST_P(LetterboxDrawing, TurningCopyLandsWhereItsUnturnedCopyDoes) {
    engine::Texture red(16, 16, {255, 0, 0, 255});
    auto centreAt = [&](float degrees) {
        renderer.beginFrame({0, 0, 0, 255});
        engine::Quad q{{300, 1500}, {40, 30}};
        q.rotation = degrees;
        renderer.drawTexture(red, q);
        return redCentre(shot());
    };
    const auto straight = centreAt(0.0f), turned = centreAt(5.0f);
    ASSERT_GE(straight.first, 0.0);
    EXPECT_NEAR(turned.first, straight.first, 2.0);
    EXPECT_NEAR(turned.second, straight.second, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxDrawing,
                         ::testing::Values(std::pair{540, 960}, std::pair{720, 1000}, std::pair{1000, 900}, std::pair{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

} // namespace
