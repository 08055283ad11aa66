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
    Texture(int width, int height, Color32 fill = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    PixelBuffer& pixels() { return pixels_; }
    const PixelBuffer& pixels() const { return pixels_; }

    /// Creates the GPU texture on first use and uploads the dirty rectangle. Returns the texture.
    SDL_Texture* prepare(SDL_Renderer* renderer);
    /// Texels sent by the last prepare() call (for tests and benchmarks).
    long lastUploadTexels() const { return lastUploadTexels_; }

private:
    void upload(const IntRect& r);

    PixelBuffer pixels_;
    SDL_Texture* gpu_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    long lastUploadTexels_ = 0;
};

} // namespace engine
