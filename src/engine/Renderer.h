// The window and everything drawn into it: a portrait canvas of 1080 x 1920 reference units,
// scaled and letterboxed into the window, images loaded from content (SVG at a requested size,
// PNG), CPU-side textures, text through SDL2_ttf with a font per language, and screenshots.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/CanvasPlacement.h"
#include "engine/Math.h"
#include "engine/PixelBuffer.h"
#include "engine/Transform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class CellRuns;
class SpriteCache;
class Texture;

constexpr int CANVAS_WIDTH = 1080;
constexpr int CANVAS_HEIGHT = 1920;

struct RendererOptions {
    std::string title = "Plonkwise";
    bool headless = false;
    /// Window size in screen pixels; the canvas is letterboxed into it.
    int windowWidth = 540;
    int windowHeight = 960;
};

/// A font face for one script: file, face index within a collection, and shaping settings.
struct FontFace {
    std::string file;
    int faceIndex = 0;
    std::string script;  // ISO 15924 code for shaping, e.g. "Arab"; empty for the default
    bool rightToLeft = false;
};

/// How to place a quad: centre, size in canvas units, rotation and the pivot inside the quad.
struct Quad {
    Vec2 position;       // canvas point where the pivot lands
    Vec2 size;           // canvas units
    Vec2 pivot{0.5f, 0.5f}; // 0..1 from the quad's top-left
    float rotation = 0.0f; // degrees, counter-clockwise on screen
    bool flipX = false;
    bool flipY = false;
};

/// A rendered line of text held by the cache.
struct TextImage {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Opens the window and the renderer; false (and an error logged) when that fails.
    bool open(const RendererOptions& options);
    bool isOpen() const { return renderer_ != nullptr; }
    void setContentDirectory(const std::string& dir) { contentDir_ = dir; }

    void beginFrame(Color32 clear);
    void present();

    /// Draws an image file from content (SVG rasterised at the quad's pixel size, PNG or JPG).
    void drawImage(const std::string& contentPath, const Quad& quad, Color tint = {1, 1, 1, 1});
    /// The natural size of an image file in pixels (an SVG's own width and height); (0, 0) if unreadable.
    Vec2 imageSize(const std::string& contentPath);
    /// Draws a CPU texture (uploading its dirty rectangle first).
    void drawTexture(Texture& texture, const Quad& quad, Color tint = {1, 1, 1, 1});
    /// Draws part of a CPU texture; `source` in texel coordinates, row 0 at the bottom.
    void drawTextureRegion(Texture& texture, const IntRect& source, const Quad& quad, Color tint = {1, 1, 1, 1});
    void fillRect(Vec2 topLeft, Vec2 size, Color color);
    /// Fills the cells `runs` marks in `color`, the grid stretched over a rectangle (top-left
    /// corner and size in canvas units), on the output pixels a copy of a texture of one texel per
    /// cell would cover, white where a cell is filled, tinted with `color`: the same pixels, the
    /// same colours. Only on the software renderer with 32-bit RGB window pixels, which it
    /// writes directly (a fill of the runs instead of a scaled, tinted copy); false elsewhere,
    /// where the caller draws that texture.
    bool fillCells(const CellRuns& runs, Vec2 topLeft, Vec2 size, Color color);
    /// True where fillCells and blendRuns draw.
    bool fillsCells() const;
    /// Blends the texels `runs` marks (row 0 of the runs is the buffer's top row) over the
    /// rectangle (top-left corner and size in canvas units) as a copy of the whole buffer with
    /// alpha modulated by `alpha` would, on the same pixels in the same colours, skipping the
    /// texels left out (which must be transparent). Where fillCells draws and the rectangle is a
    /// texel per output pixel; false elsewhere, where the caller draws the texture.
    bool blendRuns(const PixelBuffer& texels, const CellRuns& runs, Vec2 topLeft, Vec2 size, float alpha);
    /// A filled rectangle with rounded corners; `radius` in canvas units (half the shorter side
    /// gives a pill or a circle).
    void fillRoundedRect(Vec2 topLeft, Vec2 size, float radius, Color color);
    /// The outline of a rounded rectangle, `width` canvas units thick inside its outer edge (given
    /// by topLeft, size and radius); the inner corners are rounded by what is left of the radius.
    void strokeRoundedRect(Vec2 topLeft, Vec2 size, float radius, float width, Color color);
    /// Restricts drawing to a canvas rectangle (within the one already set) until the matching popClip.
    void pushClip(const CanvasRect& rect);
    void popClip();
    /// A polyline of the given width (canvas units) with square joints.
    void drawPolyline(const std::vector<Vec2>& points, float width, Color color);

    /// Sets the font used for a language code ("en", "ar", "ja", ...); "default" is the fallback.
    void setFont(const std::string& language, const FontFace& face);
    /// Renders (or reuses) one line of text; the cache key is text, language, size and colour.
    TextImage text(const std::string& utf8, const std::string& language, int pixelSize, Color32 color);
    /// Draws a text image from text(); `alpha` fades it.
    void drawText(const TextImage& image, const Quad& quad, float alpha);
    /// Text textures rendered since start (for tests and benchmarks of the cache).
    long textRenders() const { return textRenders_; }
    /// Image placements resampled for the software renderer's copies (see SpriteCache); none
    /// with other renderers, which scale and turn copies themselves.
    const SpriteCache* spriteCache() const { return sprites_.get(); }
    /// Off: images are copied by SDL itself, scaled and turned per call (to compare with).
    void useSpriteCache(bool on) { spriteCacheOn_ = on; }

    /// Between these two calls nothing is drawn: every draw call only adds what it would draw (its
    /// arguments, the identity and pending changes of its textures) to a 64-bit signature, which
    /// endSignature returns. Two passes that would draw the same pixels give the same signature,
    /// so the app can skip a frame that would repaint the last one. Text is still rendered into
    /// the cache, since callers lay out by its size.
    void beginSignature(Color32 clear);
    uint64_t endSignature();
    bool signing() const { return signing_; }

    /// Saves the current frame (drawn so far, before present) to a PNG file.
    bool screenshot(const std::string& path);
    /// The window and drawable sizes, for finding where the canvas is drawn (see CanvasPlacement).
    WindowGeometry windowGeometry() const;
    /// Output pixels per canvas unit.
    float canvasScale() const;

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    /// The SDL render driver in use ("software", "opengl", ...), empty before open().
    const std::string& driverName() const { return driverName_; }
    /// True when presenting waits for the display's refresh.
    bool vsync() const { return vsync_; }

private:
    SDL_Texture* image(const std::string& contentPath, int pixelWidth, int pixelHeight);
    TTF_Font* font(const std::string& language, int pixelSize);
    void copy(SDL_Texture* tex, const void* srcRect, const Quad& quad, Color tint);
    /// Draws an image through the sprite cache; false when the caller should copy it itself.
    bool copyCached(SDL_Texture* tex, const Quad& quad, Color tint);
    /// The window's pixels where they are 32-bit RGB (what the software renderer draws on), else null.
    SDL_Surface* rgbWindowPixels() const;
    void trimTextCache();
    void signWord(uint64_t v) { signature_ = (signature_ ^ v) * 0x100000001b3ull + (signature_ >> 29); }
    void sign(float v);
    void sign(Vec2 v) { sign(v.x), sign(v.y); }
    void sign(Color c) { sign(c.r), sign(c.g), sign(c.b), sign(c.a); }
    void sign(const Quad& q);
    void sign(const std::string& s);
    /// Size of the drawn canvas in output pixels (for rasterising SVG at the right size).
    Vec2 outputScale() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string contentDir_;
    bool headless_ = false;
    std::string driverName_;
    bool vsync_ = false;
    std::map<std::tuple<std::string, int, int>, SDL_Texture*> images_;
    /// The images' texels in ARGB8888, kept for the sprite cache (software renderer only).
    std::map<SDL_Texture*, SDL_Surface*> imagePixels_;
    std::unique_ptr<SpriteCache> sprites_;
    bool spriteCacheOn_ = true;
    std::map<std::string, Vec2> imageSizes_;
    std::map<std::string, FontFace> faces_;
    std::map<std::tuple<std::string, int>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, std::string, int, uint32_t>, TextImage> texts_;
    long textRenders_ = 0;
    std::set<char32_t> missingGlyphsReported_;
    std::vector<CanvasRect> clips_;
    /// fillCells' placement of the grid's columns and rows on the output, kept to save allocating.
    std::vector<int> columnEdges_, rowEdges_, columnSource_;
    bool signing_ = false;
    uint64_t signature_ = 0;
};

/// Registers the system's Noto faces (DejaVu where one is missing) under the font names the
/// languages use: "default" (Latin, Cyrillic, Vietnamese), "ar", "th", "ja", "ko", "zh", "zh-TW".
void setDefaultFonts(Renderer& r);

} // namespace engine
