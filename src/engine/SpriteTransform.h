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

/// A stretch of one row of a sprite image that is wholly opaque or wholly translucent (the
/// transparent pixels between stretches are skipped).
struct SpriteRun {
    uint16_t row = 0;
    uint16_t start = 0;
    uint16_t length = 0;
    bool opaque = false;
};

/// The runs of an image, row by row, left to right.
std::vector<SpriteRun> spriteRuns(const SpriteImage& image);

/// Blends an image over 32-bit pixels with colour in the same bytes (SDL's RGB888 or ARGB8888,
/// whose top byte is not kept), its top-left at (x, y), only inside the clip rectangle (which
/// must lie within the target). Opaque runs are copied, translucent ones blended as SDL blends.
void blendSprite(const SpriteImage& image, const std::vector<SpriteRun>& runs, uint32_t* target, int pitchWords, int x, int y,
                 int clipLeft, int clipTop, int clipRight, int clipBottom);

/// The source (`sourceWidth` x `sourceHeight` words, `pitchWords` apart) as placed. An unturned
/// image is scaled to exactly width x height; a turned one covers its turned outline. Rows and
/// columns that end up fully transparent are cut off (so the image may be empty).
SpriteImage transformSprite(const uint32_t* source, int sourceWidth, int sourceHeight, int pitchWords,
                            const SpritePlacement& placement);

} // namespace engine
