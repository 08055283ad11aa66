/*
 * Mirrors CPU texels into a streaming SDL texture, touching the GPU only when prepare() runs.
 * Changed areas gather in one pending rectangle, fed by requestUpload() and, for owned texels, by
 * the buffer's dirty rectangle. prepare() first replaces an unusable GPU texture, then merges,
 * uploads and empties that rectangle. uploadPending() makes the same tests without changing
 * anything, so the two must stay in step.
 */
#include "engine/Texture.h"

#include <SDL.h>

#include <cstring>

#include "engine/Log.h"

namespace engine {

Texture::Texture(int width, int height, Color32 fill) : pixels_(width, height, fill), source_(&pixels_) {}

Texture::Texture(const PixelBuffer& external) : source_(&external), external_(true) {}

void Texture::requestUpload(const IntRect& r) {
    requested_ = requested_.united(r.intersected({0, 0, width(), height()}));
}

Texture::~Texture() {
    if (gpu_) SDL_DestroyTexture(gpu_);
}

bool Texture::uploadPending(SDL_Renderer* renderer) const {
    if (width() <= 0 || height() <= 0) return false;
    if (!gpu_ || owner_ != renderer || gpuWidth_ != width() || gpuHeight_ != height()) return true;
    return !requested_.empty() || (!external_ && !pixels_.dirtyRect().empty());
}

SDL_Texture* Texture::prepare(SDL_Renderer* renderer) {
    lastUploadTexels_ = 0;
    if (width() <= 0 || height() <= 0) return nullptr;
    // An SDL texture belongs to the renderer that created it and has a fixed size, so a change of
    // either means starting again.
    if (gpu_ && (owner_ != renderer || gpuWidth_ != width() || gpuHeight_ != height())) {
        SDL_DestroyTexture(gpu_);
        gpu_ = nullptr;
    }
    if (!gpu_) {
        gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width(), height());
        if (!gpu_) {
            Log::error(std::string("Cannot create texture: ") + SDL_GetError());
            return nullptr;
        }
        owner_ = renderer;
        gpuWidth_ = width();
        gpuHeight_ = height();
        SDL_SetTextureBlendMode(gpu_, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (pixelated_) SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeNearest);
        // A new streaming texture has undefined contents, so the whole picture is sent, whatever
        // was pending.
        requested_ = {0, 0, width(), height()};
    }
    if (!external_) {
        requested_ = requested_.united(pixels_.dirtyRect());
        pixels_.clearDirty();
    }
    if (!requested_.empty()) {
        upload(requested_);
        requested_ = {};
    }
    return gpu_;
}

void Texture::upload(const IntRect& r) {
    // Buffer row 0 is the bottom row; the GPU texture's row 0 is the top row.
    SDL_Rect target{r.x, height() - (r.y + r.h), r.w, r.h};
    void* dst = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(gpu_, &target, &dst, &pitch) != 0) {
        Log::error(std::string("Cannot lock texture: ") + SDL_GetError());
        return;
    }
    auto* bytes = static_cast<uint8_t*>(dst);
    for (int i = 0; i < r.h; ++i) {
        // With height 10, r.y 2 and r.h 3, the target starts at GPU row 5: i = 0 copies buffer row
        // 4 there, and i = 2 copies row 2 to GPU row 7.
        int bufferRow = r.y + r.h - 1 - i;
        // Rows are copied singly because pitch may exceed the bytes in a row.
        std::memcpy(bytes + static_cast<size_t>(i) * pitch, source_->row(bufferRow) + r.x, sizeof(Color32) * r.w);
    }
    SDL_UnlockTexture(gpu_);
    lastUploadTexels_ = static_cast<long>(r.w) * r.h;
}

} // namespace engine
