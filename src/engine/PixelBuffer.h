// A texture's texels in CPU memory: 32-bit RGBA, per-texel read, block write, and the rectangle
// changed since the last upload. Row 0 is the bottom row (game-area y grows upwards); the renderer
// flips rows when it uploads.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct IntRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const IntRect&) const = default;
    /// Smallest rectangle holding both; an empty rectangle adds nothing.
    IntRect united(const IntRect& o) const;
    IntRect intersected(const IntRect& o) const;
};

class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, Color32 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }

    Color32 getPixel(int x, int y) const { return texels_[static_cast<size_t>(y) * width_ + x]; }
    void setPixel(int x, int y, Color32 c);
    /// Writes a block of w x h colours (row by row, bottom row first) at (x, y); clipped to the buffer.
    void setPixels(int x, int y, int w, int h, std::span<const Color32> colors);
    /// Fills a rectangle with one colour; clipped to the buffer.
    void fillRect(int x, int y, int w, int h, Color32 c);
    void fill(Color32 c);
    /// Replaces every texel (the span must hold width x height colours).
    void setAll(std::span<const Color32> colors);

    std::span<const Color32> texels() const { return texels_; }
    Color32* row(int y) { return texels_.data() + static_cast<size_t>(y) * width_; }
    const Color32* row(int y) const { return texels_.data() + static_cast<size_t>(y) * width_; }

    /// Writes n copies of one colour at dst, word-wide (an element loop stores byte by byte).
    static void fillTexels(Color32* dst, size_t n, Color32 c);

    /// Marks a rectangle as changed by writes done through row().
    void markDirty(const IntRect& r);
    const IntRect& dirtyRect() const { return dirty_; }
    void clearDirty() { dirty_ = {}; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> texels_;
    IntRect dirty_;
};

} // namespace engine
