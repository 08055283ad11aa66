// Resamples a sprite image for one placement on the output: scaled to a size in output pixels,
// mirrored and turned about a pivot, with bilinear filtering on premultiplied colour (so edges fade
// without dark fringes), and tinted. The software renderer copies the result without transforming
// or tinting it again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

/// 32-bit pixels with alpha in the top byte (SDL's ARGB8888); the other three bytes are colour
/// channels, treated alike.
struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  ///< Rows top to bottom, `width` words each, straight alpha.
    /// Where the image's top-left pixel lies relative to the unturned image's top-left corner.
    /// Output pixels.
    int offsetX = 0;
    int offsetY = 0;
};

/// How a sprite is placed: its unturned size, the pivot inside it, a turn and mirroring.
struct SpritePlacement {
    int width = 0;                 ///< Output pixels, before turning.
    int height = 0;
    Vec2 pivot{0.5f, 0.5f};        ///< 0..1 from the unturned image's top-left.
    float rotation = 0.0f;         ///< Degrees, counter-clockwise on screen, about the pivot.
    bool flipX = false;
    bool flipY = false;
    /// Multiplies each channel (alpha in the top byte, as the pixels), channel * tint / 255.
    uint32_t tint = 0xffffffffu;
};

/// The source (`sourceWidth` x `sourceHeight` words, `pitchWords` apart) as placed. An unturned
/// image is scaled to exactly width x height; a turned one covers its turned outline. Rows and
/// columns that end up fully transparent are cut off (so the image may be empty).
SpriteImage transformSprite(const uint32_t* source, int sourceWidth, int sourceHeight, int pitchWords,
                            const SpritePlacement& placement);

} // namespace engine
