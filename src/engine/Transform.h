// Placements in canvas space: a node's local transform, its resolved world transform and canvas
// rectangles. Kept apart from the scene tree so that drawing code can use them without it.
#pragma once

#include <algorithm>

#include "engine/Math.h"

namespace engine {

/// Local placement of a node relative to its parent, in canvas units (y grows downwards) unless a
/// parent defines another space. Larger depth values are further away and drawn first.
struct Transform {
    Vec2 position;
    float depth = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    /// Degrees, counter-clockwise as seen on screen.
    float rotation = 0.0f;
};

/// An axis-aligned rectangle in canvas units (y down).
struct CanvasRect {
    Vec2 topLeft;
    Vec2 size;

    bool contains(Vec2 p) const {
        return p.x >= topLeft.x && p.y >= topLeft.y && p.x < topLeft.x + size.x && p.y < topLeft.y + size.y;
    }
    /// The overlap of two rectangles; an empty one (zero size) when they do not meet.
    CanvasRect intersect(const CanvasRect& o) const {
        float l = std::max(topLeft.x, o.topLeft.x), t = std::max(topLeft.y, o.topLeft.y);
        float r = std::min(topLeft.x + size.x, o.topLeft.x + o.size.x);
        float b = std::min(topLeft.y + size.y, o.topLeft.y + o.size.y);
        return {{l, t}, {std::max(0.0f, r - l), std::max(0.0f, b - t)}};
    }
};

/// Placement resolved through all parents.
struct WorldTransform {
    Vec2 position;
    float depth = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    float alpha = 1.0f;
    /// Drawn in the muted look of a control that is switched off (see Component::mutesDrawing).
    bool muted = false;

    /// Maps a point of the node's local space into world (canvas) space.
    Vec2 apply(Vec2 local) const;
    WorldTransform compose(const Transform& child) const;
};

} // namespace engine
