#include "engine/SpriteTransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;

struct Source {
    const uint32_t* pixels;
    int width, height, pitch;
    /// Unturned images repeat their edge texels (as a stretched copy does); turned ones fade to
    /// transparent past the edge, so a turned outline is smooth.
    bool clampEdges;

    uint32_t at(int x, int y) const {
        if (clampEdges) {
            x = std::clamp(x, 0, width - 1);
            y = std::clamp(y, 0, height - 1);
        } else if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0;
        }
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(pitch) + static_cast<size_t>(x)];
    }
};

/// Bilinear sample at texel coordinates (u, v), texel centres at whole numbers; the four texels
/// are weighed in premultiplied colour and the result is straight again.
uint32_t sample(const Source& s, float u, float v) {
    const float fu = std::floor(u), fv = std::floor(v);
    const int x = static_cast<int>(fu), y = static_cast<int>(fv);
    const uint32_t wx = static_cast<uint32_t>((u - fu) * 256.0f + 0.5f), wy = static_cast<uint32_t>((v - fv) * 256.0f + 0.5f);
    const uint32_t texels[4] = {s.at(x, y), s.at(x + 1, y), s.at(x, y + 1), s.at(x + 1, y + 1)};
    const uint32_t weights[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy}; // sum 65536
    uint64_t alpha = 0, colour[3] = {0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        const uint32_t a = texels[k] >> 24;
        if (a == 0 || weights[k] == 0) continue;
        alpha += static_cast<uint64_t>(a) * weights[k];
        for (int c = 0; c < 3; ++c) colour[c] += static_cast<uint64_t>(((texels[k] >> (8 * c)) & 0xffu) * a) * weights[k];
    }
    const uint32_t outAlpha = static_cast<uint32_t>((alpha + 32768) >> 16);
    if (outAlpha == 0) return 0;
    uint32_t out = outAlpha << 24;
    for (int c = 0; c < 3; ++c) out |= std::min<uint32_t>(255, static_cast<uint32_t>((colour[c] + alpha / 2) / alpha)) << (8 * c);
    return out;
}

/// Channel by channel, as SDL modulates a copy: channel * tint / 255.
void applyTint(SpriteImage& image, uint32_t tint) {
    if (tint == 0xffffffffu) return;
    for (uint32_t& p : image.pixels) {
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c) out |= (((p >> (8 * c)) & 0xffu) * ((tint >> (8 * c)) & 0xffu) / 255u) << (8 * c);
        p = out;
    }
}

/// Cuts off the rows and columns that are fully transparent.
void crop(SpriteImage& image) {
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        const uint32_t* row = image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width);
        for (int x = 0; x < image.width; ++x) {
            if ((row[x] >> 24) == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right < 0) {
        image = {0, 0, {}, image.offsetX, image.offsetY};
        return;
    }
    if (left == 0 && top == 0 && right == image.width - 1 && bottom == image.height - 1) return;
    const int w = right - left + 1, h = bottom - top + 1;
    std::vector<uint32_t> kept(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        std::copy_n(image.pixels.data() + static_cast<size_t>(top + y) * static_cast<size_t>(image.width) + static_cast<size_t>(left),
                    w, kept.data() + static_cast<size_t>(y) * static_cast<size_t>(w));
    image.pixels = std::move(kept);
    image.width = w, image.height = h;
    image.offsetX += left, image.offsetY += top;
}

} // namespace

SpriteImage transformSprite(const uint32_t* source, int sourceWidth, int sourceHeight, int pitchWords, const SpritePlacement& p) {
    SpriteImage out;
    if (!source || sourceWidth <= 0 || sourceHeight <= 0 || p.width <= 0 || p.height <= 0) return out;
    const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
    const float toSourceX = static_cast<float>(sourceWidth) / w, toSourceY = static_cast<float>(sourceHeight) / h;
    const bool turned = std::fmod(p.rotation, 360.0f) != 0.0f;
    const Source src{source, sourceWidth, sourceHeight, pitchWords, !turned};
    // Source texel coordinates of a point of the unturned image (output pixels from its top-left).
    auto toSource = [&](float lx, float ly, float& u, float& v) {
        if (p.flipX) lx = w - lx;
        if (p.flipY) ly = h - ly;
        u = lx * toSourceX - 0.5f;
        v = ly * toSourceY - 0.5f;
    };

    if (!turned) {
        out.width = p.width, out.height = p.height;
        out.pixels.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                float u, v;
                toSource(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, u, v);
                out.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)] = sample(src, u, v);
            }
        applyTint(out, p.tint);
        crop(out);
        return out;
    }

    // Screen y points down, so a counter-clockwise turn maps (x, y) to (x c + y s, -x s + y c);
    // the turn is about the pivot, coordinates are from the unturned top-left.
    const float r = p.rotation * DEGREES_TO_RADIANS, c = std::cos(r), s = std::sin(r);
    const float pivotX = p.pivot.x * w, pivotY = p.pivot.y * h;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {0.0f, h}, {w, h}}) {
        const float tx = (x - pivotX) * c + (y - pivotY) * s + pivotX, ty = -(x - pivotX) * s + (y - pivotY) * c + pivotY;
        minX = std::min(minX, tx), maxX = std::max(maxX, tx);
        minY = std::min(minY, ty), maxY = std::max(maxY, ty);
    }
    // One pixel of margin all round for the faded edge.
    out.offsetX = static_cast<int>(std::floor(minX)) - 1;
    out.offsetY = static_cast<int>(std::floor(minY)) - 1;
    out.width = static_cast<int>(std::ceil(maxX)) + 1 - out.offsetX;
    out.height = static_cast<int>(std::ceil(maxY)) + 1 - out.offsetY;
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0u);
    for (int y = 0; y < out.height; ++y) {
        const float ty = static_cast<float>(out.offsetY + y) + 0.5f - pivotY;
        for (int x = 0; x < out.width; ++x) {
            const float tx = static_cast<float>(out.offsetX + x) + 0.5f - pivotX;
            // Back to the unturned image: the inverse turn about the pivot.
            const float lx = tx * c - ty * s + pivotX, ly = tx * s + ty * c + pivotY;
            if (lx < -1.0f || ly < -1.0f || lx > w + 1.0f || ly > h + 1.0f) continue;
            float u, v;
            toSource(lx, ly, u, v);
            out.pixels[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] = sample(src, u, v);
        }
    }
    applyTint(out, p.tint);
    crop(out);
    return out;
}

std::vector<SpriteRun> spriteRuns(const SpriteImage& image) {
    std::vector<SpriteRun> runs;
    for (int y = 0; y < image.height; ++y) {
        const uint32_t* row = image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width);
        for (int x = 0; x < image.width;) {
            const uint32_t a = row[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            const bool opaque = a == 255;
            int end = x + 1;
            while (end < image.width && (row[end] >> 24) != 0 && ((row[end] >> 24) == 255) == opaque) ++end;
            runs.push_back({static_cast<uint16_t>(y), static_cast<uint16_t>(x), static_cast<uint16_t>(end - x), opaque});
            x = end;
        }
    }
    return runs;
}

namespace {

// Each channel (s a + d (256 - a)) / 256: within a step of SDL's blit of per-pixel alpha, and the
// same in the four-pixel loop below.
inline uint32_t blendPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24, keep = 256 - a;
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c) out |= ((((s >> (8 * c)) & 0xffu) * a + ((d >> (8 * c)) & 0xffu) * keep) >> 8) << (8 * c);
    return out;
}

void blendRow(const uint32_t* src, uint32_t* dst, int n) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // Alpha of each pixel spread over its four 16-bit lanes.
        __m128i a = _mm_srli_epi32(s, 24);
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i aLo = _mm_unpacklo_epi32(a, a), aHi = _mm_unpackhi_epi32(a, a);
        const __m128i full = _mm_set1_epi16(256);
        auto mix = [&](__m128i s16, __m128i d16, __m128i a16) {
            // s a + d (256 - a) stays below 65536, so 16-bit lanes hold it unsigned.
            const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s16, a16), _mm_mullo_epi16(d16, _mm_sub_epi16(full, a16)));
            return _mm_srli_epi16(sum, 8);
        };
        const __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), aLo);
        const __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), aHi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) dst[i] = blendPixel(src[i], dst[i]);
}

} // namespace

void blendSprite(const SpriteImage& image, const std::vector<SpriteRun>& runs, uint32_t* target, int pitchWords, int x, int y,
                 int clipLeft, int clipTop, int clipRight, int clipBottom) {
    for (const SpriteRun& run : runs) {
        const int row = y + run.row;
        if (row < clipTop || row >= clipBottom) continue;
        const int from = std::max(x + run.start, clipLeft), to = std::min(x + run.start + run.length, clipRight);
        if (from >= to) continue;
        const uint32_t* src = image.pixels.data() + static_cast<size_t>(run.row) * static_cast<size_t>(image.width) + static_cast<size_t>(from - x);
        uint32_t* dst = target + static_cast<size_t>(row) * static_cast<size_t>(pitchWords) + static_cast<size_t>(from);
        if (run.opaque) std::memcpy(dst, src, static_cast<size_t>(to - from) * 4);
        else blendRow(src, dst, to - from);
    }
}

} // namespace engine
