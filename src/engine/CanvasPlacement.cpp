#include "engine/CanvasPlacement.h"

#include <cmath>

#include "engine/Renderer.h"

namespace engine {
namespace {

// Output pixels per window coordinate along one axis (2 on a typical HiDPI screen).
float pixelRatio(int output, int window) {
    return output > 0 && window > 0 ? static_cast<float>(output) / static_cast<float>(window) : 1.0f;
}

} // namespace

CanvasPlacement CanvasPlacement::fit(int outputWidth, int outputHeight) {
    // A minimised window may report no size; nothing is drawn then, any placement will do.
    if (outputWidth <= 0 || outputHeight <= 0) return {};
    const float want = static_cast<float>(CANVAS_WIDTH) / CANVAS_HEIGHT;
    const float real = static_cast<float>(outputWidth) / static_cast<float>(outputHeight);
    CanvasPlacement p;
    // The same cases and the same rounding as SDL's logical size: an aspect within 1e-4 of the
    // canvas counts as exact, and the bars are whole pixels, the odd pixel going right or down.
    if (std::fabs(want - real) < 0.0001f) {
        p.scale = static_cast<float>(outputWidth) / CANVAS_WIDTH;
    } else if (want > real) {
        p.scale = static_cast<float>(outputWidth) / CANVAS_WIDTH;
        int drawn = static_cast<int>(std::floor(CANVAS_HEIGHT * p.scale));
        p.top = static_cast<float>((outputHeight - drawn) / 2);
    } else {
        p.scale = static_cast<float>(outputHeight) / CANVAS_HEIGHT;
        int drawn = static_cast<int>(std::floor(CANVAS_WIDTH * p.scale));
        p.left = static_cast<float>((outputWidth - drawn) / 2);
    }
    return p;
}

Vec2 windowToCanvas(Vec2 windowPoint, const WindowGeometry& g) {
    CanvasPlacement p = CanvasPlacement::fit(g.outputWidth, g.outputHeight);
    Vec2 output{windowPoint.x * pixelRatio(g.outputWidth, g.windowWidth), windowPoint.y * pixelRatio(g.outputHeight, g.windowHeight)};
    return {(output.x - p.left) / p.scale, (output.y - p.top) / p.scale};
}

Vec2 canvasToWindow(Vec2 canvasPoint, const WindowGeometry& g) {
    CanvasPlacement p = CanvasPlacement::fit(g.outputWidth, g.outputHeight);
    Vec2 output{p.left + canvasPoint.x * p.scale, p.top + canvasPoint.y * p.scale};
    return {output.x / pixelRatio(g.outputWidth, g.windowWidth), output.y / pixelRatio(g.outputHeight, g.windowHeight)};
}

Vec2 fingerToCanvas(float x, float y) { return {x * CANVAS_WIDTH, y * CANVAS_HEIGHT}; }

} // namespace engine
