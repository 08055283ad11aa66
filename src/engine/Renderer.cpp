#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/Bidi.h"
#include "engine/CellRuns.h"
#include "engine/Log.h"
#include "engine/PngWriter.h"
#include "engine/SpriteCache.h"
#include "engine/Texture.h"

#ifdef __EMSCRIPTEN__
#include "engine/web/WebPlatform.h"
#endif

namespace engine {
namespace {

constexpr size_t TEXT_CACHE_LIMIT = 1024;

/// The output pixels a draw may touch, as the software renderer clips it: the clip rectangle,
/// else the letterboxed canvas, moved by the bars (whole pixels) and cut to the target.
struct PixelClip {
    int left = 0, top = 0, right = 0, bottom = 0;
};

PixelClip pixelClip(SDL_Renderer* renderer, const SDL_Surface* target, float sx, float sy, int barX, int barY) {
    SDL_Rect viewport, clip;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderGetClipRect(renderer, &clip);
    if (!SDL_RenderIsClipEnabled(renderer)) clip = {0, 0, viewport.w, viewport.h};
    PixelClip c;
    c.left = std::max(0, static_cast<int>(static_cast<float>(barX) + static_cast<float>(clip.x) * sx));
    c.top = std::max(0, static_cast<int>(static_cast<float>(barY) + static_cast<float>(clip.y) * sy));
    c.right = std::min(target->w, c.left + static_cast<int>(static_cast<float>(clip.w) * sx));
    c.bottom = std::min(target->h, c.top + static_cast<int>(static_cast<float>(clip.h) * sy));
    return c;
}

// Texel bytes of resampled sprite copies kept (a level's enemies in every pose take a few MB).
constexpr size_t SPRITE_CACHE_BYTES = size_t{48} << 20;

// SVGs are rasterised at sizes rounded up to this step, so a tweened scale reuses a few images.
constexpr int IMAGE_SIZE_STEP = 16;

int roundUpToStep(float v) {
    int i = static_cast<int>(std::ceil(v));
    if (i < IMAGE_SIZE_STEP) return IMAGE_SIZE_STEP;
    return ((i + IMAGE_SIZE_STEP - 1) / IMAGE_SIZE_STEP) * IMAGE_SIZE_STEP;
}

bool endsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

uint8_t channel(float v) { return static_cast<uint8_t>(clampValue(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// SDL_ttf shapes one font and one direction per call, with no fallback font and no bidi. So a line
// is cut into pieces: where the language's face lacks a glyph (digits and punctuation in the Thai
// and Arabic faces, say) the default face takes over, and a right-to-left line is first cut into
// bidi runs, Arabic runs going to its own face and the rest to the default face, in screen order.
// The pieces are then set side by side on a common baseline.
struct TextPiece {
    SDL_Surface* surface;
    TTF_Font* font;
};

SDL_Surface* composeLine(std::vector<TextPiece>& pieces) {
    if (pieces.empty()) return nullptr;
    int ascent = 0, width = 0, height = 0;
    for (auto& p : pieces) ascent = std::max(ascent, TTF_FontAscent(p.font));
    for (auto& p : pieces) {
        width += p.surface->w;
        height = std::max(height, ascent - TTF_FontAscent(p.font) + p.surface->h);
    }
    SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    for (auto& p : pieces) {
        if (line) {
            SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, ascent - TTF_FontAscent(p.font), p.surface->w, p.surface->h};
            SDL_BlitSurface(p.surface, nullptr, line, &at);
        }
        x += p.surface->w;
        SDL_FreeSurface(p.surface);
    }
    pieces.clear();
    return line;
}

// `reported`: the characters already warned about (once per character per renderer).
SDL_Surface* renderLine(const std::string& utf8, TTF_Font* own, TTF_Font* fallback, bool rightToLeft, SDL_Color colour,
                        std::set<char32_t>& reported) {
    std::vector<TextPiece> pieces;
    auto add = [&](std::u32string text, TTF_Font* f, bool reverse) {
        if (text.empty() || !f) return;
        // The default face is shaped left to right; a right-to-left stretch of it is put in screen
        // order, with brackets mirrored, here.
        if (reverse) {
            std::reverse(text.begin(), text.end());
            for (char32_t& c : text) c = bidiMirror(c);
        }
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended(f, encodeUtf8(text).c_str(), colour)) pieces.push_back({surface, f});
    };
    // Stretches of one run by face, in reading order; `reverse` places them right to left.
    auto addByCoverage = [&](const std::u32string& text, bool reverse) {
        std::vector<std::pair<std::u32string, bool>> stretches; // text, drawn with the language's face
        for (char32_t c : text) {
            bool provided = !fallback || TTF_GlyphIsProvided32(own, c) != 0;
            if (stretches.empty() || stretches.back().second != provided) stretches.push_back({{}, provided});
            stretches.back().first.push_back(c);
        }
        if (reverse) std::reverse(stretches.begin(), stretches.end());
        for (auto& [part, provided] : stretches) provided ? add(part, own, false) : add(part, fallback, reverse);
    };
    std::u32string text = decodeUtf8(utf8);
    bool complete = true;
    for (char32_t c : text) {
        if (TTF_GlyphIsProvided32(own, c)) continue;
        complete = false;
        // That text shows a box.
        if (c >= 0x20 && !(fallback && TTF_GlyphIsProvided32(fallback, c)) && reported.insert(c).second) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            Log::warning(std::string("No font has a glyph for ") + code + " in \"" + utf8 + "\"");
        }
    }
    if (!rightToLeft) {
        if (complete || !fallback || own == fallback) return TTF_RenderUTF8_Blended(own, utf8.c_str(), colour);
        addByCoverage(text, false);
        return composeLine(pieces);
    }
    // The line reads right to left only when it has a right-to-left letter: a number or a Latin
    // word on its own ("-5HP", "1/10") keeps its order beside right-to-left texts.
    for (const BidiRun& run : bidiVisualRuns(utf8, hasRightToLeftLetter(utf8))) {
        if (run.script == BidiScript::Arabic) addByCoverage(decodeUtf8(run.text), true);
        else add(decodeUtf8(run.text), fallback ? fallback : own, run.rightToLeft);
    }
    return composeLine(pieces);
}

} // namespace

#ifndef __EMSCRIPTEN__ // the browser's faces are set in web/WebFonts.cpp
void setDefaultFonts(Renderer& r) {
    namespace fs = std::filesystem;
    const std::string noto = "/usr/share/fonts/truetype/noto/";
    const std::string cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string latin = fs::exists(noto + "NotoSans-Regular.ttf") ? noto + "NotoSans-Regular.ttf" : dejavu;
    r.setFont("default", {latin, 0, "", false});
    r.setFont("ar", {fs::exists(noto + "NotoSansArabic-Regular.ttf") ? noto + "NotoSansArabic-Regular.ttf" : dejavu, 0, "Arab", true});
    r.setFont("th", {fs::exists(noto + "NotoSansThai-Regular.ttf") ? noto + "NotoSansThai-Regular.ttf" : latin, 0, "Thai", false});
    if (fs::exists(cjk)) {
        r.setFont("ja", {cjk, 0, "", false});
        r.setFont("ko", {cjk, 1, "", false});
        r.setFont("zh", {cjk, 2, "", false});
        r.setFont("zh-TW", {cjk, 3, "", false});
    }
}
#endif

Renderer::Renderer() = default;

Renderer::~Renderer() {
    sprites_.reset();
    for (auto& [t, s] : imagePixels_) SDL_FreeSurface(s);
    for (auto& [k, t] : images_) SDL_DestroyTexture(t);
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool Renderer::open(const RendererOptions& options) {
    headless_ = options.headless;
    // The software path: without this hint presenting goes through a slow GL emulation.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
#ifdef __EMSCRIPTEN__
    // In the browser the window is the page's canvas at one pixel per page unit, which the browser
    // scales to the screen. SDL's high-density mode would double the canvas on a phone but not the
    // software-drawn pixels, which would fill one corner of it; drawing at the screen's density
    // would also cost four times the drawing time.
    Uint32 flags = SDL_WINDOW_RESIZABLE;
#else
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (headless_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
#endif
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.windowWidth, options.windowHeight, flags);
    if (!window_) {
        Log::error(std::string("Cannot open the window: ") + SDL_GetError());
        return false;
    }
    // The software renderer, asked for by name: SDL would otherwise take a GL renderer, which on a
    // machine without a GPU runs on a software rasteriser at twice the memory and several threads.
    // SDL_RENDER_DRIVER in the environment still picks another one (the hint yields to it).
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Presents wait for the display's refresh where the driver can (App paces frames otherwise).
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, headless_ ? "0" : "1");
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        Log::warning(std::string("Cannot create the renderer asked for, trying the software one: ") + SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Log::error(std::string("Cannot create the renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    driverName_ = info.name ? info.name : "";
    // The software renderer accepts vsync and never waits for the display.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && driverName_ != "software";
    if (!headless_) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        Log::info("Renderer: " + driverName_ + ", " + std::to_string(w) + " x " + std::to_string(h) + " output pixels, " +
                  (vsync_ ? "vsync offered" : "no vsync, paced by the frame limiter"));
    }
    SDL_RenderSetLogicalSize(renderer_, CANVAS_WIDTH, CANVAS_HEIGHT);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (driverName_ == "software") sprites_ = std::make_unique<SpriteCache>(SPRITE_CACHE_BYTES);
    if (!TTF_WasInit() && TTF_Init() != 0) Log::error(std::string("Cannot start the font library: ") + TTF_GetError());
    return true;
}

void Renderer::trimTextCache() {
    if (texts_.size() <= TEXT_CACHE_LIMIT) return;
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
    texts_.clear();
}

void Renderer::beginFrame(Color32 clear) {
    if (!renderer_) return;
    trimTextCache();
    if (sprites_) sprites_->beginFrame();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w == CANVAS_WIDTH && h == CANVAS_HEIGHT) {
        // No letterbox: one clear does it.
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(renderer_);
        return;
    }
    // Letterbox bars in black, the canvas in the clear colour (an opaque fill needs no blending).
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_Rect all{0, 0, CANVAS_WIDTH, CANVAS_HEIGHT};
    SDL_RenderFillRect(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Renderer::present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

void Renderer::beginSignature(Color32 clear) {
    trimTextCache();
    signing_ = true;
    signature_ = 0xcbf29ce484222325ull;
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    signWord(clear.packed());
    signWord((static_cast<uint64_t>(static_cast<uint32_t>(w)) << 32) | static_cast<uint32_t>(h));
}

uint64_t Renderer::endSignature() {
    signing_ = false;
    return signature_;
}

void Renderer::sign(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    signWord(static_cast<uint64_t>(bits));
}

void Renderer::sign(const Quad& q) {
    sign(q.position), sign(q.size), sign(q.pivot), sign(q.rotation);
    signWord(static_cast<uint64_t>(q.flipX) | static_cast<uint64_t>(q.flipY) << 1);
}

void Renderer::sign(const std::string& text) {
    signWord(static_cast<uint64_t>(text.size()));
    for (size_t i = 0; i < text.size(); i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + i, std::min<size_t>(8, text.size() - i));
        signWord(word);
    }
}

Vec2 Renderer::outputScale() const {
    float s = canvasScale();
    return {s, s};
}

float Renderer::canvasScale() const {
    if (!renderer_) return 1.0f;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return CanvasPlacement::fit(w, h).scale;
}

WindowGeometry Renderer::windowGeometry() const {
    WindowGeometry g;
    if (window_) SDL_GetWindowSize(window_, &g.windowWidth, &g.windowHeight);
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &g.outputWidth, &g.outputHeight);
    return g;
}

SDL_Texture* Renderer::image(const std::string& contentPath, int pixelWidth, int pixelHeight) {
    bool svg = endsWith(contentPath, ".svg");
    if (!svg) pixelWidth = pixelHeight = 0; // bitmaps are loaded once at their own size
    auto key = std::make_tuple(contentPath, pixelWidth, pixelHeight);
    if (auto it = images_.find(key); it != images_.end()) return it->second;
    std::string full = contentDir_.empty() ? contentPath : contentDir_ + "/" + contentPath;
    SDL_Surface* surface = nullptr;
    if (svg) {
        SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
        if (rw) surface = IMG_LoadSizedSVG_RW(rw, pixelWidth, pixelHeight);
        if (rw) SDL_RWclose(rw);
    } else {
        surface = IMG_Load(full.c_str());
    }
    SDL_Texture* tex = nullptr;
    if (!surface) {
        Log::error("Image not found or unreadable: " + contentPath);
    } else {
        tex = SDL_CreateTextureFromSurface(renderer_, surface);
        if (tex && sprites_)
            if (SDL_Surface* texels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) imagePixels_[tex] = texels;
        SDL_FreeSurface(surface);
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    images_[key] = tex; // a failure is remembered too, so it is logged once
    return tex;
}

Vec2 Renderer::imageSize(const std::string& contentPath) {
    if (auto it = imageSizes_.find(contentPath); it != imageSizes_.end()) return it->second;
    std::string full = contentDir_.empty() ? contentPath : contentDir_ + "/" + contentPath;
    Vec2 size;
    if (SDL_Surface* s = IMG_Load(full.c_str())) {
        size = {static_cast<float>(s->w), static_cast<float>(s->h)};
        SDL_FreeSurface(s);
    } else {
        Log::error("Image not found or unreadable: " + contentPath);
    }
    imageSizes_[contentPath] = size;
    return size;
}

void Renderer::copy(SDL_Texture* tex, const void* srcRect, const Quad& quad, Color tint) {
    if (!tex) return;
    SDL_SetTextureColorMod(tex, channel(tint.r), channel(tint.g), channel(tint.b));
    SDL_SetTextureAlphaMod(tex, channel(tint.a));
    SDL_FRect dst{quad.position.x - quad.pivot.x * quad.size.x, quad.position.y - quad.pivot.y * quad.size.y,
                  quad.size.x, quad.size.y};
    if ((quad.rotation != 0.0f || quad.flipX || quad.flipY) && driverName_ == "software") {
        // SDL's software renderer places a rotated or mirrored copy with the letterbox offset
        // scaled by the canvas scale, so in a window with bars a turning part (the character's
        // sprout) drifts off its figure and a mirrored one (a fly's right wing) lands far from it.
        // Moving the copy by the difference lands it where the other copies go.
        int outW = 0, outH = 0, logicalW = 0, logicalH = 0;
        float sx = 1.0f, sy = 1.0f;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
        SDL_RenderGetScale(renderer_, &sx, &sy);
        if (sx > 0.0f && sy > 0.0f && logicalW > 0 && logicalH > 0) {
            const float barX = std::floor((static_cast<float>(outW) - static_cast<float>(logicalW) * sx) / 2.0f);
            const float barY = std::floor((static_cast<float>(outH) - static_cast<float>(logicalH) * sy) / 2.0f);
            dst.x += barX * (1.0f - sx) / sx;
            dst.y += barY * (1.0f - sy) / sy;
        }
    }
    SDL_FPoint centre{quad.pivot.x * quad.size.x, quad.pivot.y * quad.size.y};
    int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, tex, static_cast<const SDL_Rect*>(srcRect), &dst, -quad.rotation, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

void Renderer::drawImage(const std::string& contentPath, const Quad& quad, Color tint) {
    if (!renderer_ || contentPath.empty()) return;
    if (signing_) {
        signWord(1), sign(contentPath), sign(quad), sign(tint);
        return;
    }
    // A blended copy at no alpha leaves the frame as it is.
    if (channel(tint.a) == 0) return;
    Vec2 s = outputScale();
    SDL_Texture* tex = image(contentPath, roundUpToStep(std::fabs(quad.size.x) * s.x), roundUpToStep(std::fabs(quad.size.y) * s.y));
    if (!copyCached(tex, quad, tint)) copy(tex, nullptr, quad, tint);
}

bool Renderer::copyCached(SDL_Texture* tex, const Quad& quad, Color tint) {
    if (!sprites_ || !spriteCacheOn_ || !tex || quad.size.x < 0.0f || quad.size.y < 0.0f) return false;
    auto texels = imagePixels_.find(tex);
    if (texels == imagePixels_.end()) return false;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (!(sx > 0.0f) || !(sy > 0.0f)) return false;
    // Placed on whole output pixels as SDL places a copy: the corner and the size truncated.
    const float left = (quad.position.x - quad.pivot.x * quad.size.x) * sx, top = (quad.position.y - quad.pivot.y * quad.size.y) * sy;
    SpritePlacement placement;
    placement.width = static_cast<int>(std::fabs(quad.size.x) * sx);
    placement.height = static_cast<int>(std::fabs(quad.size.y) * sy);
    if (placement.width <= 0 || placement.height <= 0) return true;
    placement.pivot = quad.pivot;
    placement.rotation = quad.rotation;
    placement.flipX = quad.flipX;
    placement.flipY = quad.flipY;
    placement.tint = static_cast<uint32_t>(channel(tint.a)) << 24 | static_cast<uint32_t>(channel(tint.r)) << 16 |
                     static_cast<uint32_t>(channel(tint.g)) << 8 | channel(tint.b);
    const int anchorX = static_cast<int>(left), anchorY = static_cast<int>(top);
    // A part that cannot reach the canvas (turned, it stays within width + height of its corner)
    // is neither drawn nor resampled.
    const int reach = placement.width + placement.height;
    if (anchorX + reach < 0 || anchorY + reach < 0 || anchorX - reach > CANVAS_WIDTH * sx || anchorY - reach > CANVAS_HEIGHT * sy)
        return true;
    // Blended straight into the window's pixels, which the software renderer draws on, when they
    // are 32-bit RGB.
    SDL_Surface* target = rgbWindowPixels();
    const SpriteCache::Entry* e = sprites_->find(renderer_, SpriteCache::key(tex, placement), texels->second, target != nullptr);
    if (!e) return false;
    if (e->width <= 0 || e->height <= 0) return true; // nothing of it shows
    // The copy is as large as the rectangle on the output, so SDL blends it without scaling. SDL
    // truncates to whole output pixels (towards zero, from the letterbox's corner): a quarter
    // pixel away from zero keeps it from landing one short.
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const CanvasPlacement canvas = CanvasPlacement::fit(outputWidth, outputHeight);
    const float barX = canvas.left, barY = canvas.top;
    auto onPixel = [](int pixel, float barPixels) {
        return static_cast<float>(pixel) + (static_cast<float>(pixel) + barPixels >= 0.0f ? 0.25f : -0.25f);
    };
    const float x = onPixel(anchorX + e->offsetX, barX), y = onPixel(anchorY + e->offsetY, barY);
    if (target) {
        // Straight into the window's pixels, which the software renderer draws on: opaque
        // stretches copied, translucent ones blended four pixels at a time, transparent ones
        // skipped, where SDL's blit visits every pixel. Clipped as SDL clips: to the clip
        // rectangle, else to the letterboxed canvas.
        const PixelClip c = pixelClip(renderer_, target, sx, sy, static_cast<int>(barX), static_cast<int>(barY));
        SDL_RenderFlush(renderer_);
        if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return true;
        blendSprite(e->image, e->runs, static_cast<uint32_t*>(target->pixels), target->pitch / 4, static_cast<int>(barX + x),
                    static_cast<int>(barY + y), c.left, c.top, c.right, c.bottom);
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        return true;
    }
    SDL_FRect dst{x / sx, y / sy, (static_cast<float>(e->width) + 0.25f) / sx, (static_cast<float>(e->height) + 0.25f) / sy};
    SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
    return true;
}

void Renderer::drawTexture(Texture& texture, const Quad& quad, Color tint) {
    if (!renderer_) return;
    if (signing_) {
        // A texture with texels still to upload looks different from what was drawn last.
        signWord(2), signWord(reinterpret_cast<uintptr_t>(&texture)), signWord(texture.uploadPending(renderer_)), sign(quad), sign(tint);
        return;
    }
    copy(texture.prepare(renderer_), nullptr, quad, tint);
}

void Renderer::drawTextureRegion(Texture& texture, const IntRect& source, const Quad& quad, Color tint) {
    if (!renderer_) return;
    if (signing_) {
        signWord(3), signWord(reinterpret_cast<uintptr_t>(&texture)), signWord(texture.uploadPending(renderer_)), sign(quad), sign(tint);
        signWord((static_cast<uint64_t>(static_cast<uint32_t>(source.x)) << 32) | static_cast<uint32_t>(source.y));
        signWord((static_cast<uint64_t>(static_cast<uint32_t>(source.w)) << 32) | static_cast<uint32_t>(source.h));
        return;
    }
    SDL_Rect src{source.x, texture.height() - (source.y + source.h), source.w, source.h};
    copy(texture.prepare(renderer_), &src, quad, tint);
}

void Renderer::fillRect(Vec2 topLeft, Vec2 size, Color color) {
    if (!renderer_) return;
    if (signing_) {
        signWord(4), sign(topLeft), sign(size), sign(color);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    SDL_FRect r{topLeft.x, topLeft.y, size.x, size.y};
    SDL_RenderFillRectF(renderer_, &r);
}

SDL_Surface* Renderer::rgbWindowPixels() const {
    if (!renderer_ || driverName_ != "software") return nullptr;
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s || s->format->BytesPerPixel != 4 || s->format->Rmask != 0xff0000u || s->format->Gmask != 0xff00u ||
        s->format->Bmask != 0xffu || s->format->Amask != 0)
        return nullptr;
    return s;
}

bool Renderer::fillsCells() const { return rgbWindowPixels() != nullptr; }

namespace {

// Where SDL's nearest sampling puts the cells of a scaled copy: `first[c]` is the first of the
// `pixels` output pixels that shows cell c or a later one (first[cells] is `pixels`). SDL steps
// through the source in 16.16 fixed point from half a step in.
void cellEdges(int cells, int pixels, std::vector<int>& first) {
    first.assign(static_cast<size_t>(cells) + 1, pixels);
    const uint32_t step = (static_cast<uint32_t>(cells) << 16) / static_cast<uint32_t>(pixels);
    uint32_t at = step / 2;
    int c = 0;
    for (int i = 0; i < pixels && c <= cells; ++i, at += step) {
        const int shown = static_cast<int>(at >> 16);
        while (c <= shown && c <= cells) first[static_cast<size_t>(c++)] = i;
    }
}

/// The output pixel rectangle a copy covers and the clip it is drawn within, as the software
/// renderer works them out: corner and size truncated to output pixels, moved by the letterbox,
/// clipped to the clip rectangle or else the letterboxed canvas.
struct OutputPlacement {
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool visible() const { return width > 0 && height > 0 && x < right && y < bottom && x + width > left && y + height > top; }
};

OutputPlacement outputPlacement(SDL_Renderer* renderer, const SDL_Surface* target, Vec2 topLeft, Vec2 size) {
    OutputPlacement p;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    if (!(sx > 0.0f) || !(sy > 0.0f)) return p;
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    const CanvasPlacement canvas = CanvasPlacement::fit(outputWidth, outputHeight);
    const int barX = static_cast<int>(canvas.left), barY = static_cast<int>(canvas.top);
    p.x = barX + static_cast<int>(topLeft.x * sx), p.y = barY + static_cast<int>(topLeft.y * sy);
    p.width = static_cast<int>(size.x * sx), p.height = static_cast<int>(size.y * sy);
    const PixelClip c = pixelClip(renderer, target, sx, sy, barX, barY);
    p.left = c.left, p.top = c.top, p.right = c.right, p.bottom = c.bottom;
    return p;
}

} // namespace

bool Renderer::blendRuns(const PixelBuffer& texels, const CellRuns& runs, Vec2 topLeft, Vec2 size, float alpha) {
    if (!renderer_) return true;
    SDL_Surface* target = rgbWindowPixels();
    if (!target) return false;
    const int w = texels.width(), h = texels.height();
    if (w <= 0 || h <= 0 || runs.columns() != w || runs.rows() != h) return false;
    const OutputPlacement at = outputPlacement(renderer_, target, topLeft, size);
    // Texel for pixel only: SDL filters a scaled copy.
    if (at.width != w || at.height != h) return false;
    if (signing_) {
        signWord(8), signWord(runs.version()), sign(topLeft), sign(size), sign(alpha);
        return true;
    }
    const uint32_t mod = channel(alpha);
    if (mod == 0 || !at.visible()) return true;
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return true;
    auto* pixels = static_cast<uint32_t*>(target->pixels);
    const int pitch = target->pitch / 4;
    const int y0 = std::max(at.top, at.y), y1 = std::min(at.bottom, at.y + h);
    for (int row = y0; row < y1; ++row) {
        const int j = row - at.y;
        const Color32* source = texels.row(h - 1 - j) - at.x;
        uint32_t* p = pixels + static_cast<ptrdiff_t>(row) * pitch;
        for (const CellRuns::Run& run : runs.row(j)) {
            const int x0 = std::max(at.left, at.x + run.start), x1 = std::min(at.right, at.x + run.start + run.length);
            for (int i = x0; i < x1; ++i) {
                const Color32 c = source[i];
                const uint32_t d = p[i], dr = (d >> 16) & 0xffu, dg = (d >> 8) & 0xffu, db = d & 0xffu;
                if (mod == 255) {
                    // SDL's blend of a copy with the texels' own alpha: the difference times alpha / 256.
                    if (c.a == 0) continue;
                    if (c.a == 255) {
                        p[i] = static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
                        continue;
                    }
                    auto mix = [a = static_cast<int>(c.a)](int sc, int dc) { return static_cast<uint32_t>(dc + (((sc - dc) * a) >> 8)); };
                    p[i] = mix(c.r, static_cast<int>(dr)) << 16 | mix(c.g, static_cast<int>(dg)) << 8 | mix(c.b, static_cast<int>(db));
                    continue;
                }
                // Faded: alpha modulated, the colour times it, then over the pixel by what it
                // leaves, in whole steps rounded down.
                const uint32_t a = c.a * mod / 255;
                const uint32_t r = a < 255 ? c.r * a / 255 : c.r, g = a < 255 ? c.g * a / 255 : c.g, b = a < 255 ? c.b * a / 255 : c.b;
                const uint32_t rest = 255 - a;
                p[i] = (r + rest * dr / 255) << 16 | (g + rest * dg / 255) << 8 | (b + rest * db / 255);
            }
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

bool Renderer::fillCells(const CellRuns& runs, Vec2 topLeft, Vec2 size, Color color) {
    if (!renderer_) return true;
    SDL_Surface* target = rgbWindowPixels();
    if (!target) return false;
    if (signing_) {
        signWord(7), signWord(runs.version()), sign(topLeft), sign(size), sign(color);
        return true;
    }
    const uint32_t a = channel(color.a);
    if (a == 0 || runs.columns() <= 0 || runs.rows() <= 0) return true;
    const OutputPlacement at = outputPlacement(renderer_, target, topLeft, size);
    if (!at.visible()) return true;
    const int x = at.x, y = at.y, width = at.width, height = at.height;
    const int left = at.left, top = at.top, right = at.right, bottom = at.bottom;
    cellEdges(runs.columns(), width, columnEdges_);
    cellEdges(runs.rows(), height, rowEdges_);
    // SDL's blend of a white texel tinted (r, g, b, a): the colour times alpha, then over the
    // pixel by what alpha leaves, each in whole steps rounded down; opaque, the colour itself.
    const uint32_t r = channel(color.r), g = channel(color.g), b = channel(color.b);
    const uint32_t solid = r << 16 | g << 8 | b;
    const uint32_t pr = a < 255 ? r * a / 255 : r, pg = a < 255 ? g * a / 255 : g, pb = a < 255 ? b * a / 255 : b;
    const uint32_t rest = 255 - a;
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return true;
    auto* pixels = static_cast<uint32_t*>(target->pixels);
    const int pitch = target->pitch / 4;
    for (int j = 0; j < runs.rows(); ++j) {
        const int y0 = std::max(top, y + rowEdges_[static_cast<size_t>(j)]);
        const int y1 = std::min(bottom, y + rowEdges_[static_cast<size_t>(j) + 1]);
        if (y0 >= y1) continue;
        for (const CellRuns::Run& run : runs.row(j)) {
            const int x0 = std::max(left, x + columnEdges_[static_cast<size_t>(run.start)]);
            const int x1 = std::min(right, x + columnEdges_[static_cast<size_t>(run.start + run.length)]);
            if (x0 >= x1) continue;
            for (int row = y0; row < y1; ++row) {
                uint32_t* p = pixels + static_cast<ptrdiff_t>(row) * pitch + x0;
                const int n = x1 - x0;
                if (a == 255) {
                    std::fill_n(p, n, solid);
                    continue;
                }
                for (int i = 0; i < n; ++i) {
                    const uint32_t d = p[i];
                    p[i] = (pr + rest * ((d >> 16) & 0xffu) / 255) << 16 | (pg + rest * ((d >> 8) & 0xffu) / 255) << 8 |
                           (pb + rest * (d & 0xffu) / 255);
                }
            }
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

void Renderer::fillRoundedRect(Vec2 topLeft, Vec2 size, float radius, Color color) {
    if (!renderer_ || size.x <= 0 || size.y <= 0) return;
    if (signing_) {
        signWord(5), sign(topLeft), sign(size), sign(radius), sign(color);
        return;
    }
    radius = clampValue(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    if (radius < 0.5f) return fillRect(topLeft, size, color);
    SDL_SetRenderDrawColor(renderer_, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    // Rectangles only (the software renderer fills them far faster than triangles): the middle
    // band in one, each output row of the rounded caps in its own, none overlapping, so alpha
    // stays even. Rows are laid on the output's pixel rows: in a window smaller than the canvas a
    // row one canvas unit high would share its pixel row with the next and blend twice.
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (!(sy > 0.0f)) sy = 1.0f;
    const float top = std::round(topLeft.y * sy), bottom = std::round((topLeft.y + size.y) * sy);
    const int height = static_cast<int>(bottom - top);
    if (height <= 0) return;
    const int rows = std::min(static_cast<int>(std::ceil(radius * sy)), height / 2);
    // Each rectangle lies just inside its output rows: truncated to whole pixels (the software
    // renderer) it keeps exactly those rows, and sampled at pixel centres (the GL renderers) it
    // covers the centre of each.
    auto rowY = [sy](float outputRow) { return (outputRow + 0.01f) / sy; };
    std::vector<SDL_FRect> rects;
    rects.reserve(static_cast<size_t>(2 * rows + 1));
    rects.push_back({topLeft.x, rowY(top + static_cast<float>(rows)), size.x, (static_cast<float>(height - 2 * rows) + 0.3f) / sy});
    for (int i = 0; i < rows; ++i) {
        float dy = radius - (static_cast<float>(i) + 0.5f) / sy;
        float dx = dy < radius ? std::sqrt(std::max(0.0f, radius * radius - dy * dy)) : 0.0f;
        float left = topLeft.x + radius - dx, width = size.x - 2.0f * (radius - dx);
        rects.push_back({left, rowY(top + static_cast<float>(i)), width, 0.98f / sy});
        rects.push_back({left, rowY(bottom - 1.0f - static_cast<float>(i)), width, 0.98f / sy});
    }
    SDL_RenderFillRectsF(renderer_, rects.data(), static_cast<int>(rects.size()));
}

void Renderer::strokeRoundedRect(Vec2 topLeft, Vec2 size, float radius, float width, Color color) {
    if (!renderer_ || size.x <= 0 || size.y <= 0 || width <= 0) return;
    if (signing_) {
        signWord(6), sign(topLeft), sign(size), sign(radius), sign(width), sign(color);
        return;
    }
    if (width * 2.0f >= std::min(size.x, size.y)) return fillRoundedRect(topLeft, size, radius, color);
    radius = clampValue(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    const float innerRadius = std::max(0.0f, radius - width);
    const Vec2 innerSize{size.x - 2.0f * width, size.y - 2.0f * width};
    // Inset of a rounded rectangle's edge from its side on the row at `y` (from its top).
    auto inset = [](float y, float height, float r) {
        float d = y < r ? r - y : (y > height - r ? y - (height - r) : 0.0f);
        return d > 0.0f ? r - std::sqrt(std::max(0.0f, r * r - d * d)) : 0.0f;
    };
    SDL_SetRenderDrawColor(renderer_, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    // As in fillRoundedRect: rectangles only, none overlapping. Rows one canvas unit high where an
    // edge curves; the straight sides between are one bar each.
    std::vector<SDL_FRect> rects;
    const float curved = std::max(radius, width + innerRadius);
    const int capRows = static_cast<int>(std::ceil(curved));
    auto row = [&](float y) {
        float mid = y + 0.5f;
        float o = inset(mid, size.y, radius);
        float left = topLeft.x + o, right = topLeft.x + size.x - o;
        float iy = mid - width;
        if (iy < 0.0f || iy >= innerSize.y) {
            rects.push_back({left, topLeft.y + y, right - left, 1.0f});
            return;
        }
        float i = inset(iy, innerSize.y, innerRadius);
        float innerLeft = topLeft.x + width + i, innerRight = topLeft.x + size.x - width - i;
        rects.push_back({left, topLeft.y + y, innerLeft - left, 1.0f});
        rects.push_back({innerRight, topLeft.y + y, right - innerRight, 1.0f});
    };
    const int rows = static_cast<int>(std::ceil(size.y));
    if (rows <= 2 * capRows) {
        for (int i = 0; i < rows; ++i) row(static_cast<float>(i));
    } else {
        for (int i = 0; i < capRows; ++i) row(static_cast<float>(i));
        for (int i = 0; i < capRows; ++i) row(size.y - 1.0f - static_cast<float>(i));
        float barTop = static_cast<float>(capRows), barHeight = size.y - 2.0f * static_cast<float>(capRows);
        rects.push_back({topLeft.x, topLeft.y + barTop, width, barHeight});
        rects.push_back({topLeft.x + size.x - width, topLeft.y + barTop, width, barHeight});
    }
    SDL_RenderFillRectsF(renderer_, rects.data(), static_cast<int>(rects.size()));
}

void Renderer::pushClip(const CanvasRect& rect) {
    CanvasRect r = clips_.empty() ? rect : clips_.back().intersect(rect);
    clips_.push_back(r);
    if (!renderer_) return;
    if (signing_) {
        signWord(7), sign(r.topLeft), sign(r.size);
        return;
    }
    // Clip rectangles are given in canvas (logical) units; SDL scales them with the logical size.
    // Rounded outwards so a rectangle on fractional units does not lose its edge pixels.
    int l = static_cast<int>(std::floor(r.topLeft.x)), t = static_cast<int>(std::floor(r.topLeft.y));
    SDL_Rect sr{l, t, static_cast<int>(std::ceil(r.topLeft.x + r.size.x)) - l, static_cast<int>(std::ceil(r.topLeft.y + r.size.y)) - t};
    if (sr.w <= 0 || sr.h <= 0) sr = {-2, -2, 1, 1}; // nothing visible: SDL treats an empty rect as "no clip"
    SDL_RenderSetClipRect(renderer_, &sr);
}

void Renderer::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    if (!renderer_) return;
    if (signing_) {
        signWord(8);
        return;
    }
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    CanvasRect r = clips_.back();
    clips_.pop_back();
    pushClip(r);
}

void Renderer::drawPolyline(const std::vector<Vec2>& points, float width, Color color) {
    if (!renderer_ || points.empty()) return;
    if (signing_) {
        signWord(9), sign(width), sign(color), signWord(static_cast<uint64_t>(points.size()));
        for (Vec2 p : points) sign(p);
        return;
    }
    SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    std::vector<SDL_Vertex> verts;
    verts.reserve(points.size() * 6);
    float half = width * 0.5f;
    auto quad = [&](Vec2 a, Vec2 b) {
        Vec2 d = (b - a).normalised();
        // Extend each segment by half the width so joints are filled squarely.
        Vec2 ea = a - d * half, eb = b + d * half;
        Vec2 n{-d.y * half, d.x * half};
        if (d == Vec2{}) n = {half, 0}, ea = a - Vec2{0, half}, eb = a + Vec2{0, half};
        SDL_Vertex v[4] = {{{ea.x + n.x, ea.y + n.y}, c, {0, 0}}, {{eb.x + n.x, eb.y + n.y}, c, {0, 0}},
                           {{eb.x - n.x, eb.y - n.y}, c, {0, 0}}, {{ea.x - n.x, ea.y - n.y}, c, {0, 0}}};
        for (int i : {0, 1, 2, 0, 2, 3}) verts.push_back(v[i]);
    };
    if (points.size() == 1) quad(points[0], points[0]);
    for (size_t i = 1; i < points.size(); ++i) quad(points[i - 1], points[i]);
    SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

void Renderer::drawText(const TextImage& image, const Quad& quad, float alpha) {
    if (!renderer_ || !image.texture) return;
    if (signing_) {
        // Cached text textures are never changed, only dropped with the cache (which happens in
        // beginFrame, before any pass), so the texture stands for the text.
        signWord(10), signWord(reinterpret_cast<uintptr_t>(image.texture)), sign(quad), sign(alpha);
        return;
    }
    copy(image.texture, nullptr, quad, {1, 1, 1, alpha});
}

void Renderer::setFont(const std::string& language, const FontFace& face) { faces_[language] = face; }

TTF_Font* Renderer::font(const std::string& language, int pixelSize) {
    std::string lang = faces_.count(language) ? language : "default";
    auto key = std::make_tuple(lang, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (auto it = faces_.find(lang); it != faces_.end()) {
#ifdef __EMSCRIPTEN__
        // A face still being fetched is not remembered as missing: it is asked for again next frame.
        if (!web::fileReady(it->second.file)) return nullptr;
#endif
        f = TTF_OpenFontIndex(it->second.file.c_str(), pixelSize, it->second.faceIndex);
        if (!f) {
            Log::error("Font not found: " + it->second.file);
        } else {
            if (!it->second.script.empty()) TTF_SetFontScriptName(f, it->second.script.c_str());
            TTF_SetFontDirection(f, it->second.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        }
    } else {
        Log::error("No font set for language " + language);
    }
    fonts_[key] = f;
    return f;
}

TextImage Renderer::text(const std::string& utf8, const std::string& language, int pixelSize, Color32 color) {
    if (!renderer_ || utf8.empty() || pixelSize <= 0) return {};
    auto key = std::make_tuple(utf8, language, pixelSize, color.packed());
    if (auto it = texts_.find(key); it != texts_.end()) return it->second;
    TextImage img;
    TTF_Font* f = font(language, pixelSize);
    // Without a face (yet) nothing is drawn and nothing cached, so a face that arrives later is used.
    if (!f) return img;
    SDL_Color colour{color.r, color.g, color.b, color.a};
    auto face = faces_.find(language);
    bool rightToLeft = face != faces_.end() && face->second.rightToLeft;
    SDL_Surface* s = renderLine(utf8, f, font("default", pixelSize), rightToLeft, colour, missingGlyphsReported_);
    if (s) {
        img.texture = SDL_CreateTextureFromSurface(renderer_, s);
        img.width = s->w;
        img.height = s->h;
        SDL_FreeSurface(s);
        ++textRenders_;
    }
    texts_[key] = img;
    return img;
}

bool Renderer::screenshot(const std::string& path) {
    if (!renderer_) return false;
    // The canvas as the player sees it: the letterboxed viewport, in output pixels (the viewport is
    // kept in canvas units, the scale maps it onto the output), without the bars around it.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    const int w = static_cast<int>(std::lround(static_cast<float>(viewport.w) * sx));
    const int h = static_cast<int>(std::lround(static_cast<float>(viewport.h) * sy));
    if (w <= 0 || h <= 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    std::string error = ok ? "" : SDL_GetError();
#ifdef __EMSCRIPTEN__
    if (ok && IMG_SavePNG(s, path.c_str()) != 0) {
        ok = false;
        error = SDL_GetError();
    }
#else
    ok = ok && writePng(path, w, h, static_cast<const uint8_t*>(s->pixels), s->pitch, error);
#endif
    SDL_FreeSurface(s);
    if (!ok) Log::error("Cannot save screenshot " + path + ": " + error);
    return ok;
}

} // namespace engine
