// Where the portrait canvas is drawn in a window, and how pointer positions map onto it.
//
// The renderer gives SDL the canvas as its logical size, so SDL letterboxes the canvas into the
// window and also rewrites pointer events before the game sees them: mouse positions arrive in
// canvas units already, and finger positions arrive normalised to the drawn canvas (0..1 across it,
// clamped at its edges), not to the window. Neither must be letterboxed again. The placement below
// is SDL's letterbox rule written out, for positions that SDL leaves in window coordinates and for
// anything that must find where a canvas point is drawn (tests, tools).
#pragma once

#include "engine/Math.h"

namespace engine {

/// The sizes that decide where the canvas lands. They differ on HiDPI screens, where the drawable
/// has more pixels than the window has screen coordinates.
struct WindowGeometry {
    /// Window size in screen coordinates (the units of window-system pointer positions).
    int windowWidth = 0;
    int windowHeight = 0;
    /// Drawable size in output pixels.
    int outputWidth = 0;
    int outputHeight = 0;
};

/// The canvas as drawn: the largest uniform scale that fits the output, centred, with the bars
/// (left and right, or top and bottom) in whole output pixels. No integer scaling, no overscan.
struct CanvasPlacement {
    /// Output pixels per canvas unit.
    float scale = 1.0f;
    /// The canvas's top-left corner in output pixels (the width of the left bar, the height of the
    /// top bar).
    float left = 0.0f;
    float top = 0.0f;

    static CanvasPlacement fit(int outputWidth, int outputHeight);
};

/// A window position (screen coordinates, origin top-left) to canvas units; points over the bars
/// map outside 0..CANVAS_WIDTH / 0..CANVAS_HEIGHT.
Vec2 windowToCanvas(Vec2 windowPoint, const WindowGeometry& geometry);
/// The window position where a canvas point is drawn.
Vec2 canvasToWindow(Vec2 canvasPoint, const WindowGeometry& geometry);
/// A finger position as SDL delivers it under a logical size (normalised to the drawn canvas) to
/// canvas units.
Vec2 fingerToCanvas(float x, float y);

} // namespace engine
