/*
 * Writes texels into a CPU-side buffer and tracks one bounding rectangle of what has changed.
 * Block writes are clipped to the buffer first, so the row copies need no bounds checks of their
 * own, and each write ends by merging its area into the dirty rectangle. That rectangle only grows
 * here, until clearDirty() empties it.
 */
#include "engine/PixelBuffer.h"

#include <algorithm>
#include <cstring>

namespace engine {

IntRect IntRect::united(const IntRect& o) const {
    // Without this, the default rectangle at 0,0 would stretch the result: merging it with {5, 5,
    // 1, 1} would give {0, 0, 6, 6}.
    if (o.empty()) return *this;
    if (empty()) return o;
    int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

IntRect IntRect::intersected(const IntRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Negative sizes become 0. The whole buffer starts dirty, so the initial fill counts as a change.
PixelBuffer::PixelBuffer(int width, int height, Color32 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      texels_(static_cast<size_t>(width_) * height_, fill), dirty_{0, 0, width_, height_} {}

void PixelBuffer::setPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    texels_[static_cast<size_t>(y) * width_ + x] = c;
    markDirty({x, y, 1, 1});
}

void PixelBuffer::setPixels(int x, int y, int w, int h, std::span<const Color32> colors) {
    if (colors.size() < static_cast<size_t>(w) * std::max(0, h)) return;
    IntRect clip = IntRect{x, y, w, h}.intersected({0, 0, width_, height_});
    if (clip.empty()) return;
    for (int row = clip.y; row < clip.y + clip.h; ++row) {
        // Skips source colours clipped off the left and bottom: with x = -2, y = -1, w = 5, the
        // first copy starts at index 1 * 5 + 2 = 7.
        const Color32* src = colors.data() + static_cast<size_t>(row - y) * w + (clip.x - x);
        std::memcpy(texels_.data() + static_cast<size_t>(row) * width_ + clip.x, src, sizeof(Color32) * clip.w);
    }
    markDirty(clip);
}

void PixelBuffer::fillTexels(Color32* dst, size_t n, Color32 c) {
    if (n == 0) return;
    // memset repeats a single byte, so this shortcut needs all four channels equal.
    if (c.r == c.g && c.g == c.b && c.b == c.a) {
        std::memset(static_cast<void*>(dst), c.r, n * sizeof(Color32));
        return;
    }
    // Doubling copies: log2(n) calls of the library's wide memcpy.
    dst[0] = c;
    size_t done = 1;
    // For n = 10 the chunks are 1, 2, 4, 2; a chunk never exceeds what is done, so source and
    // destination never overlap.
    while (done < n) {
        size_t chunk = std::min(done, n - done);
        std::memcpy(dst + done, dst, chunk * sizeof(Color32));
        done += chunk;
    }
}

void PixelBuffer::fillRect(int x, int y, int w, int h, Color32 c) {
    IntRect clip = IntRect{x, y, w, h}.intersected({0, 0, width_, height_});
    if (clip.empty()) return;
    for (int row = clip.y; row < clip.y + clip.h; ++row)
        fillTexels(texels_.data() + static_cast<size_t>(row) * width_ + clip.x, static_cast<size_t>(clip.w), c);
    markDirty(clip);
}

void PixelBuffer::fill(Color32 c) {
    fillTexels(texels_.data(), texels_.size(), c);
    markDirty({0, 0, width_, height_});
}

void PixelBuffer::setAll(std::span<const Color32> colors) {
    // A span of the wrong size changes nothing and marks nothing dirty.
    if (colors.size() != texels_.size()) return;
    std::copy(colors.begin(), colors.end(), texels_.begin());
    markDirty({0, 0, width_, height_});
}

void PixelBuffer::markDirty(const IntRect& r) {
    dirty_ = dirty_.united(r.intersected({0, 0, width_, height_}));
}

} // namespace engine
