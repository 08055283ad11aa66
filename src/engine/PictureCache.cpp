#include "engine/PictureCache.h"

#include <SDL.h>

#include <chrono>

#include "engine/ImageLoader.h"
#include "engine/Log.h"

namespace engine {
namespace {
// Without threads (a browser build without them) a picture is read when it is first needed.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch READ_POLICY = std::launch::deferred;
#else
constexpr std::launch READ_POLICY = std::launch::async;
#endif

struct ReadResult {
    PictureCache::Picture picture;
    std::string error;
};
} // namespace

struct PictureCache::Request::Entry {
    std::string path;
    int width = 0;
    int height = 0;
    std::future<ReadResult> reading;
    /// Set by the first get(), on the main thread.
    std::optional<Picture> picture;
};

bool PictureCache::Request::ready() const {
    if (!entry_) return true;
    if (entry_->picture) return true;
    return entry_->reading.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

PictureCache::Picture PictureCache::Request::get() {
    if (!entry_) return nullptr;
    if (!entry_->picture) {
        ReadResult r = entry_->reading.get();
        if (!r.error.empty()) Log::error(r.error);
        entry_->picture = std::move(r.picture);
    }
    return *entry_->picture;
}

PictureCache& PictureCache::shared() {
    static PictureCache cache;
    return cache;
}

PictureCache::Request PictureCache::request(const std::string& contentPath, int width, int height) {
    if (last_.entry_ && last_.entry_->path == contentPath && last_.entry_->width == width && last_.entry_->height == height) return last_;
    auto entry = std::make_shared<Request::Entry>();
    entry->path = contentPath;
    entry->width = width;
    entry->height = height;
    // The worker gets its own copies: it must not touch the entry, which the main thread owns.
    entry->reading = std::async(READ_POLICY, [contentPath, width, height] {
        // Normal priority: the frame play begins waits for the picture, and a low-priority
        // worker could be held back for seconds by any other busy program.
        ReadResult r;
        if (auto pixels = readImagePixels(contentPath, width, height, r.error))
            r.picture = std::make_shared<const PixelBuffer>(std::move(*pixels));
        // Not a thread SDL started: what SDL keeps for it (its error message) is freed here.
        if (READ_POLICY == std::launch::async) SDL_TLSCleanup();
        return r;
    });
    last_.entry_ = std::move(entry);
    return last_;
}

} // namespace engine
