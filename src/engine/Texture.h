// A texture whose texels live in CPU memory (a PixelBuffer) and are uploaded to the GPU lazily:
// only the rectangle changed since the last upload is sent. Game code writes texels; the renderer
// uploads when it draws.
#pragma once

#include <memory>

#include "engine/PixelBuffer.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture {
public:
    /// A texture that owns its texels; writes mark the dirty rectangle that is uploaded next.
    Texture(int width, int height, Color32 fill = {});
    /// A texture showing texels owned elsewhere (which must outlive it); only the rectangles
    /// passed to requestUpload() are sent, so the owner decides when changes become visible.
    explicit Texture(const PixelBuffer& external);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return source_->width(); }
    int height() const { return source_->height(); }
    /// The owned texels (empty for a texture over external texels).
    PixelBuffer& pixels() { return pixels_; }
    const PixelBuffer& source() const { return *source_; }
    /// An opaque texture is copied without blending (much cheaper for large pictures).
    void setOpaque(bool opaque) { opaque_ = opaque; }
    /// A pixelated texture is scaled without filtering, so a texel drawn over many pixels keeps
    /// sharp sides (set before the first draw).
    void setPixelated(bool pixelated) { pixelated_ = pixelated; }
    /// Schedules a rectangle of external texels for the next upload.
    void requestUpload(const IntRect& r);

    /// True when prepare() would create the GPU texture or upload texels.
    bool uploadPending(SDL_Renderer* renderer) const;
    /// Creates the GPU texture on first use and uploads the dirty rectangle. Returns the texture.
    SDL_Texture* prepare(SDL_Renderer* renderer);
    /// Texels sent by the last prepare() call (for tests and benchmarks).
    long lastUploadTexels() const { return lastUploadTexels_; }

private:
    void upload(const IntRect& r);

    PixelBuffer pixels_;
    const PixelBuffer* source_;
    bool external_ = false;
    bool opaque_ = false;
    bool pixelated_ = false;
    IntRect requested_;
    SDL_Texture* gpu_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    int gpuWidth_ = 0;
    int gpuHeight_ = 0;
    long lastUploadTexels_ = 0;
};

} // namespace engine
