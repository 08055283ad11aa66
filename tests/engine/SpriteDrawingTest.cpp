// Sprites on the software renderer: how an image is resampled for one pose (size, mirroring,
// turn, tint), that the copy drawn from the cache looks like the copy SDL scales and turns itself,
// and which poses the cache resamples and keeps.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/CanvasPlacement.h"
#include "engine/Renderer.h"
#include "engine/SpriteCache.h"
#include "engine/SpriteTransform.h"
#include "support/TempDir.h"

namespace {

using engine::SpriteImage;
using engine::SpritePlacement;

constexpr uint32_t RED = 0xffff0000u, BLUE = 0xff0000ffu, CLEAR = 0u;

struct Source {
    int width, height;
    std::vector<uint32_t> pixels;
    Source(int w, int h, const std::function<uint32_t(int, int)>& colour) : width(w), height(h), pixels(static_cast<size_t>(w * h)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y * w + x)] = colour(x, y);
    }
    SpriteImage placed(const SpritePlacement& p) const { return engine::transformSprite(pixels.data(), width, height, width, p); }
};

uint32_t at(const SpriteImage& image, int x, int y) { return image.pixels[static_cast<size_t>(y * image.width + x)]; }

SpritePlacement placement(int w, int h, float rotation = 0.0f) {
    SpritePlacement p;
    p.width = w;
    p.height = h;
    p.rotation = rotation;
    return p;
}

TEST(SpriteTransform, ScaledEdgeFadesInAlphaWithoutDarkeningTheColour) {
    // Opaque red on the left half, transparent black on the right: a filter on straight colour
    // would blend towards black where they meet.
    const Source half(8, 8, [](int x, int) { return x < 4 ? RED : CLEAR; });
    const SpriteImage image = half.placed(placement(16, 16));
    ASSERT_GT(image.width, 8);
    EXPECT_LT(image.width, 16) << "the transparent columns are cut off";
    EXPECT_EQ(image.height, 16);
    EXPECT_EQ(image.offsetX, 0);
    EXPECT_EQ(image.offsetY, 0);
    int faded = 0;
    for (uint32_t p : image.pixels) {
        if ((p >> 24) == 0) continue;
        EXPECT_EQ(p & 0xffffffu, 0xff0000u) << std::hex << p;
        faded += (p >> 24) < 255;
    }
    EXPECT_GT(faded, 0);
}

TEST(SpriteTransform, MirroringAndTurningMoveEachSideWhereTheScreenShowsIt) {
    const Source leftRed(2, 2, [](int x, int) { return x == 0 ? RED : BLUE; });
    SpritePlacement mirrored = placement(2, 2);
    mirrored.flipX = true;
    SpriteImage image = leftRed.placed(mirrored);
    EXPECT_EQ(at(image, 0, 0), BLUE);
    EXPECT_EQ(at(image, 1, 1), RED);

    const Source topRed(2, 2, [](int, int y) { return y == 0 ? RED : BLUE; });
    mirrored = placement(2, 2);
    mirrored.flipY = true;
    image = topRed.placed(mirrored);
    EXPECT_EQ(at(image, 0, 0), BLUE);
    EXPECT_EQ(at(image, 1, 1), RED);

    // A quarter turn counter-clockwise about the centre: 20 x 10 stands up as 10 x 20 around the
    // same centre, and the top edge goes to the left.
    const Source bar(20, 10, [](int, int y) { return y == 0 ? RED : BLUE; });
    image = bar.placed(placement(20, 10, 90.0f));
    ASSERT_EQ(image.width, 10);
    ASSERT_EQ(image.height, 20);
    EXPECT_EQ(image.offsetX, 5);
    EXPECT_EQ(image.offsetY, -5);
    for (int y : {1, 10, 18}) {
        EXPECT_EQ(at(image, 0, y), RED) << y;
        EXPECT_EQ(at(image, 9, y), BLUE) << y;
    }
}

TEST(SpriteTransform, TintMultipliesEachChannelAndCropKeepsThePlace) {
    const Source white(4, 4, [](int, int) { return 0xffffffffu; });
    SpritePlacement tinted = placement(4, 4);
    tinted.tint = 0x80ff4000u;
    EXPECT_EQ(at(white.placed(tinted), 2, 2), 0x80ff4000u);
    tinted.tint = 0x00ffffffu;
    EXPECT_TRUE(white.placed(tinted).pixels.empty()) << "fully faded is nothing to copy";

    const Source dot(10, 10, [](int x, int y) { return x >= 6 && x < 8 && y >= 3 && y < 5 ? RED : CLEAR; });
    const SpriteImage image = dot.placed(placement(10, 10));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.offsetX, 6);
    EXPECT_EQ(image.offsetY, 3);
}

TEST(SpriteTransform, BlendCopiesOpaqueBlendsTranslucentAndKeepsToTheClip) {
    // One row: opaque red, transparent, half-transparent blue (five of them, past one SIMD step).
    const Source row(8, 1, [](int x, int) { return x == 0 ? RED : x == 1 ? CLEAR : 0x800000ffu; });
    const SpriteImage image = row.placed(placement(8, 1));
    const std::vector<engine::SpriteRun> runs = engine::spriteRuns(image);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].opaque);
    EXPECT_EQ(runs[1].start, 2);
    EXPECT_EQ(runs[1].length, 6);

    const uint32_t grey = 0x00404040u;
    struct Case {
        const char* name;
        int clipLeft, clipRight;
        std::vector<int> changed; // target columns that change
    } cases[] = {{"unclipped", 0, 12, {2, 4, 5, 6, 7, 8, 9}}, {"clipped", 5, 8, {5, 6, 7}}};
    for (const Case& c : cases) {
        std::vector<uint32_t> target(12 * 3, grey);
        engine::blendSprite(image, runs, target.data(), 12, 2, 1, c.clipLeft, 0, c.clipRight, 3);
        for (int x = 0; x < 12; ++x) {
            const bool changed = std::find(c.changed.begin(), c.changed.end(), x) != c.changed.end();
            const uint32_t p = target[12 + static_cast<size_t>(x)];
            if (!changed) EXPECT_EQ(p, grey) << c.name << " column " << x;
            else if (x == 2) EXPECT_EQ(p & 0xffffffu, 0xff0000u) << c.name;
            else {
                // Half of blue over grey: blue about 0x9f, red and green about 0x20.
                EXPECT_NEAR(static_cast<int>(p & 0xff), 0x9f, 1) << c.name << " column " << x;
                EXPECT_NEAR(static_cast<int>((p >> 16) & 0xff), 0x20, 1) << c.name << " column " << x;
            }
        }
        for (size_t i = 0; i < 12; ++i) EXPECT_EQ(target[i], grey) << c.name << ": the rows around stay";
    }
}

// The renderer drawing a content image: the first time a pose is asked for SDL scales and turns
// the copy itself, from the second time on it comes from the cache.
class SpriteDrawing : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // A 60 x 40 picture with a soft edge: a red disc, a blue mark to its upper right (so a
        // wrong mirroring or turn moves its middle). Over grey 60 both colours stand out by the
        // same sum of channels, so what a pixel shows weighs as its alpha.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 60, 40, 32, SDL_PIXELFORMAT_ARGB8888);
        double weight = 0, wx = 0, wy = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                const float d = std::hypot(static_cast<float>(x) + 0.5f - 20.0f, static_cast<float>(y) + 0.5f - 20.0f);
                const uint32_t a = static_cast<uint32_t>(std::clamp(17.0f - d, 0.0f, 1.0f) * 255.0f);
                uint32_t p = a << 24 | 0xff0000u;
                if (x >= 44 && x < 56 && y >= 6 && y < 18) p = BLUE;
                static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = p;
                weight += p >> 24, wx += (p >> 24) * (x + 0.5), wy += (p >> 24) * (y + 0.5);
            }
        middle = {static_cast<float>(wx / weight / 60.0), static_cast<float>(wy / weight / 40.0)};
        coverage = weight / 255.0 / (60.0 * 40.0);
        IMG_SavePNG(s, dir.file("sprite.png").c_str());
        SDL_FreeSurface(s);
        engine::RendererOptions o;
        o.headless = true;
        o.windowWidth = GetParam().first;
        o.windowHeight = GetParam().second;
        ASSERT_TRUE(renderer.open(o));
        renderer.setContentDirectory(dir.path().string());
        ASSERT_NE(renderer.spriteCache(), nullptr) << "headless drawing runs on the software renderer";
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    /// The canvas after drawing the sprite once over grey, read back as RGBA from the canvas's
    /// corner (SDL reads the letterboxed viewport), output-sized.
    std::vector<uint8_t> drawn(const engine::Quad& q, engine::Color tint) {
        renderer.beginFrame({60, 60, 60, 255});
        renderer.drawImage("sprite.png", q, tint);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer.sdlRenderer(), &w, &h);
        std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4));
        SDL_RenderReadPixels(renderer.sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
        return pixels;
    }
    long transforms() const { return renderer.spriteCache()->transforms(); }
    /// Where the middle of what the picture shows lands on the output for a quad, from the
    /// canvas's corner.
    engine::Vec2 expectedMiddle(const engine::Quad& q) const {
        engine::Vec2 local{middle.x * q.size.x, middle.y * q.size.y};
        if (q.flipX) local.x = q.size.x - local.x;
        if (q.flipY) local.y = q.size.y - local.y;
        const engine::Vec2 d = local - engine::Vec2{q.pivot.x * q.size.x, q.pivot.y * q.size.y};
        const float r = q.rotation * 3.14159265f / 180.0f, c = std::cos(r), s = std::sin(r);
        const engine::Vec2 at = q.position + engine::Vec2{d.x * c + d.y * s, -d.x * s + d.y * c};
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer.sdlRenderer(), &w, &h);
        return at * engine::CanvasPlacement::fit(w, h).scale;
    }

    /// What the picture shows over the grey when drawn at a quad and alpha: its covered area in
    /// output pixels (the size truncated to whole pixels, as copies are) times the channels' 315
    /// steps from grey.
    double expectedWeight(const engine::Quad& q, float alpha) const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer.sdlRenderer(), &w, &h);
        const double scale = engine::CanvasPlacement::fit(w, h).scale;
        return coverage * std::floor(q.size.x * scale) * std::floor(q.size.y * scale) * 315.0 * alpha;
    }

    engine::Vec2 middle; // of what the picture shows, 0..1 across it
    double coverage = 0; // of the picture by its alpha, 0..1
    testing_support::TempDir dir;
    engine::Renderer renderer;
};

struct Pose {
    const char* name;
    engine::Quad quad;
    engine::Color tint;
    /// All of it on the canvas, and its colours still weigh as its alpha (see SetUp).
    bool exactMiddle = true;
};

/// How much a frame shows over the grey and the middle of it (output pixels); the black bars
/// beside a letterboxed canvas do not count.
struct Shown {
    double weight = 0;
    engine::Vec2 middle;
};

Shown shown(const std::vector<uint8_t>& pixels, int width) {
    double weight = 0, x = 0, y = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        double ink = 0;
        if (pixels[i] == 0 && pixels[i + 1] == 0 && pixels[i + 2] == 0) continue;
        for (int c = 0; c < 3; ++c) ink += std::abs(pixels[i + c] - 60);
        const size_t pixel = i / 4;
        weight += ink;
        x += ink * (static_cast<double>(pixel % static_cast<size_t>(width)) + 0.5);
        y += ink * (static_cast<double>(pixel / static_cast<size_t>(width)) + 0.5);
    }
    if (weight <= 0) return {};
    return {weight, {static_cast<float>(x / weight), static_cast<float>(y / weight)}};
}

TEST_P(SpriteDrawing, CopyFromTheCacheLandsAndShowsAsTheCopySdlTransforms) {
    auto quad = [](engine::Vec2 at, engine::Vec2 size, float rotation, bool flipX, engine::Vec2 pivot) {
        engine::Quad q{at, size};
        q.rotation = rotation;
        q.flipX = flipX;
        q.pivot = pivot;
        return q;
    };
    engine::Quad upsideDown = quad({600, 1100}, {75, 50}, 0, false, {0.5f, 0.5f});
    upsideDown.flipY = true;
    const Pose poses[] = {
        {"scaled", quad({300, 500}, {150, 100}, 0, false, {0.5f, 0.5f}), {1, 1, 1, 1}},
        {"shrunk, off-centre pivot", quad({700, 900}, {47, 31}, 0, false, {0.2f, 0.9f}), {1, 1, 1, 1}},
        {"upside down", upsideDown, {1, 1, 1, 1}},
        {"turned", quad({500, 1300}, {120, 80}, 30, false, {0.5f, 0.5f}), {1, 1, 1, 1}},
        {"turned about a corner, mirrored", quad({200, 1600}, {90, 60}, -75, true, {0, 0}), {1, 1, 1, 1}},
        {"faded", quad({800, 400}, {120, 80}, 10, false, {0.5f, 0.5f}), {1, 1, 1, 0.6f}},
        {"tinted", quad({800, 700}, {120, 80}, 0, false, {0.5f, 0.5f}), {0.5f, 1, 1, 1}, false},
        {"half off the canvas", quad({20, 700}, {120, 80}, 0, false, {0.5f, 0.5f}), {1, 1, 1, 1}, false},
    };
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer.sdlRenderer(), &w, &h);
    for (const Pose& pose : poses) {
        const long before = transforms();
        const Shown direct = shown(drawn(pose.quad, pose.tint), w);
        EXPECT_EQ(transforms(), before) << pose.name << ": a pose seen once is not resampled";
        const std::vector<uint8_t> cachedPixels = drawn(pose.quad, pose.tint);
        EXPECT_EQ(transforms(), before + 1) << pose.name;
        EXPECT_EQ(drawn(pose.quad, pose.tint), cachedPixels) << pose.name << ": the copy is kept";
        EXPECT_EQ(transforms(), before + 1) << pose.name;

        // It looks as SDL's own copy: as much colour, in the same place within a pixel or two
        // (SDL's turned copies stray by about a pixel themselves).
        const Shown cached = shown(cachedPixels, w);
        ASSERT_GT(direct.weight, 0) << pose.name;
        EXPECT_NEAR(cached.weight / direct.weight, 1.0, 0.08) << pose.name;
        EXPECT_NEAR(cached.middle.x, direct.middle.x, 2.0) << pose.name;
        EXPECT_NEAR(cached.middle.y, direct.middle.y, 2.0) << pose.name;
        if (!pose.exactMiddle) continue;
        // And as the picture placed exactly would: copies are put on whole output pixels as SDL
        // puts them, the corner and the size truncated, so the middle may lie up to a pixel and a
        // half before the exact one, never after it.
        EXPECT_NEAR(cached.weight / expectedWeight(pose.quad, pose.tint.a), 1.0, 0.04) << pose.name;
        const engine::Vec2 exact = expectedMiddle(pose.quad);
        EXPECT_NEAR(cached.middle.x, exact.x - 0.75f, 0.85) << pose.name;
        EXPECT_NEAR(cached.middle.y, exact.y - 0.75f, 0.85) << pose.name;
    }
}

TEST_P(SpriteDrawing, PoseThatNeverRepeatsIsNotResampled) {
    // A tween's steps: a new size every frame.
    for (int i = 0; i < 12; ++i) drawn({{540, 960}, {100.0f + 7.0f * static_cast<float>(i), 70}}, {1, 1, 1, 1});
    EXPECT_EQ(transforms(), 0);
    // Nor is a part that cannot reach the canvas, however often it is drawn.
    for (int i = 0; i < 3; ++i) drawn({{-400, 960}, {100, 70}}, {1, 1, 1, 1});
    EXPECT_EQ(transforms(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, SpriteDrawing, ::testing::Values(std::pair{1080, 1920}, std::pair{540, 960}, std::pair{1000, 900}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

TEST(SpriteCache, OverItsBudgetDropsTheCopiesUnusedTheLongest) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        engine::Renderer renderer;
        engine::RendererOptions o;
        o.headless = true;
        ASSERT_TRUE(renderer.open(o));
        SDL_Surface* texels = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(texels, nullptr, RED);
        SDL_Texture* source = SDL_CreateTextureFromSurface(renderer.sdlRenderer(), texels);
        // Room for three 10 x 10 copies (what one takes is measured on a first cache).
        size_t copyBytes = 0;
        {
            engine::SpriteCache one(size_t{1} << 20);
            for (int i = 0; i < 2; ++i) one.find(renderer.sdlRenderer(), engine::SpriteCache::key(source, placement(10, 10)), texels);
            copyBytes = one.bytes();
        }
        ASSERT_GT(copyBytes, 0u);
        engine::SpriteCache cache(3 * copyBytes);
        // Copies of one size, told apart by their tint.
        auto key = [&](int n) {
            SpritePlacement p = placement(10, 10);
            p.tint = 0xff000000u | static_cast<uint32_t>(n);
            return engine::SpriteCache::key(source, p);
        };
        auto resampledWhenAsked = [&](int n) {
            const long before = cache.transforms();
            for (int i = 0; i < 2; ++i) cache.find(renderer.sdlRenderer(), key(n), texels);
            return cache.transforms() - before;
        };
        for (int frame = 0; frame < 4; ++frame) {
            cache.beginFrame();
            resampledWhenAsked(0); // the copy in use every frame
            EXPECT_EQ(resampledWhenAsked(frame + 1), 1) << frame;
        }
        cache.beginFrame();
        EXPECT_LE(cache.bytes(), 3 * copyBytes);
        EXPECT_EQ(resampledWhenAsked(0), 0) << "the copy used every frame stays";
        EXPECT_EQ(resampledWhenAsked(4), 0) << "so does the newest";
        EXPECT_EQ(resampledWhenAsked(1), 1) << "the oldest went";
        SDL_DestroyTexture(source);
        SDL_FreeSurface(texels);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
