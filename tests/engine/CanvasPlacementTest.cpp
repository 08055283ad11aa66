// Where the canvas lands in windows of every shape, and window <-> canvas positions on them,
// HiDPI included. Expected numbers are worked by hand from the window sizes.
#include <gtest/gtest.h>

#include "engine/CanvasPlacement.h"
#include "engine/Renderer.h"

using namespace engine;

namespace {

// One window's output size and the placement expected for it. scale is output pixels per canvas
// unit; left and top are the bar sizes before the canvas, so an odd spare pixel shows up only on
// the far side.
struct PlacementCase {
    const char* what;
    int width, height; // output pixels
    float scale, left, top;
};

} // namespace

// The scale is the smaller of width / 1080 and height / 1920, so the whole canvas fits. For 720 x
// 1000 that is 0.521 rather than 0.667: 1080 units take 562.5 pixels, cut to 562, and half of the
// remaining 158 is 79. Bars are whole pixels, so the 159 spare ones at width 721 also give 79 on
// the left.
TEST(CanvasPlacement, FitsTheCanvasWithCentredBars) {
    const PlacementCase cases[] = {
        {"canvas size", 1080, 1920, 1.0f, 0, 0},
        {"half size, no bars", 540, 960, 0.5f, 0, 0},
        {"wider: bars left and right", 720, 1000, 1000.0f / 1920, 79, 0},   // 562 px of canvas, 158 of bars
        {"odd bar pixel goes right", 721, 1000, 1000.0f / 1920, 79, 0},
        {"square", 800, 800, 800.0f / 1920, 175, 0},                        // 450 px of canvas
        {"landscape", 1920, 1080, 1080.0f / 1920, 656, 0},                  // 607 px of canvas
        {"taller: bars top and bottom", 540, 1200, 0.5f, 0, 120},
        {"tall phone", 1080, 2400, 1.0f, 0, 240},
        {"exact fit at a scale that is not whole", 1125, 2000, 1125.0f / 1080, 0, 0},
    };
    for (const auto& c : cases) {
        CanvasPlacement p = CanvasPlacement::fit(c.width, c.height);
        EXPECT_FLOAT_EQ(p.scale, c.scale) << c.what;
        EXPECT_FLOAT_EQ(p.left, c.left) << c.what;
        EXPECT_FLOAT_EQ(p.top, c.top) << c.what;
    }
}

TEST(CanvasPlacement, WindowPositionsMapToTheCanvasPointDrawnThere) {
    struct Case {
        const char* what;
        // Window size comes first, then output size in pixels. Where they differ, the bars are
        // worked out in pixels and then divided by the ratio: a 240 pixel bar is 120 window units
        // at twice the pixels.
        WindowGeometry geometry;
        Vec2 canvas, window;
    };
    const Case cases[] = {
        {"half size: the pause button", {540, 960, 540, 960}, {100, 90}, {50, 45}},
        {"half size: the far corner", {540, 960, 540, 960}, {1080, 1920}, {540, 960}},
        {"side bars: the canvas origin", {720, 1000, 720, 1000}, {0, 0}, {79, 0}},
        {"side bars: the centre", {720, 1000, 720, 1000}, {540, 960}, {79 + 281.25f, 500}},
        {"square: the centre", {800, 800, 800, 800}, {540, 960}, {400, 400}},
        {"top bars: the origin", {540, 1200, 540, 1200}, {0, 0}, {0, 120}},
        {"HiDPI, twice the pixels: the pause button", {540, 960, 1080, 1920}, {100, 90}, {50, 45}},
        {"HiDPI with side bars", {360, 500, 720, 1000}, {540, 960}, {(79 + 281.25f) / 2, 250}},
        {"HiDPI with top bars", {540, 1200, 1080, 2400}, {0, 0}, {0, 120}},
    };
    for (const auto& c : cases) {
        Vec2 w = canvasToWindow(c.canvas, c.geometry);
        EXPECT_NEAR(w.x, c.window.x, 1e-3f) << c.what;
        EXPECT_NEAR(w.y, c.window.y, 1e-3f) << c.what;
        // The way back divides by the scale, which enlarges rounding errors when it is below 1,
        // hence the wider tolerance.
        Vec2 back = windowToCanvas(c.window, c.geometry);
        EXPECT_NEAR(back.x, c.canvas.x, 1e-2f) << c.what;
        EXPECT_NEAR(back.y, c.canvas.y, 1e-2f) << c.what;
    }
}

// Positions on the bars are not clamped to the canvas edge. With a 79 pixel bar and scale 0.521, x
// = 10 gives about -132 and x = 710 about 1211, past the 1080 wide canvas.
TEST(CanvasPlacement, BarsMapOutsideTheCanvas) {
    const WindowGeometry sideBars{720, 1000, 720, 1000};
    EXPECT_LT(windowToCanvas({10, 500}, sideBars).x, 0.0f);
    EXPECT_GT(windowToCanvas({710, 500}, sideBars).x, static_cast<float>(CANVAS_WIDTH));
    const WindowGeometry topBars{540, 1200, 540, 1200};
    EXPECT_LT(windowToCanvas({270, 10}, topBars).y, 0.0f);
    EXPECT_GT(windowToCanvas({270, 1190}, topBars).y, static_cast<float>(CANVAS_HEIGHT));
}
