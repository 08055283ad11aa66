// Large pictures read off the frame loop. A scene asks for a picture it will need a moment later
// (the episode picture, which only shows once something is captured) and a worker thread reads
// and rasterises it meanwhile, instead of the frame that builds the scene stalling for 80-110 ms.
// The last picture asked for is kept, so the next level of the same episode finds it ready.
#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/PixelBuffer.h"

namespace engine {

class PictureCache {
public:
    using Picture = std::shared_ptr<const PixelBuffer>;

    /// A picture on its way. Copies share it; it stays valid after the cache has moved on.
    class Request {
    public:
        /// Whether get() would return at once.
        bool ready() const;
        /// The picture, waiting for the worker if it is still reading; null when the file is missing
        /// or unreadable (an error is logged, once, by the first get()).
        Picture get();

    private:
        friend class PictureCache;
        struct Entry;
        std::shared_ptr<Entry> entry_;
    };

    /// The cache the game uses.
    static PictureCache& shared();

    /// Starts reading `contentPath` at width x height (see loadImagePixels) unless the same
    /// picture is already ready or on its way. Called on the main thread only.
    Request request(const std::string& contentPath, int width, int height);
    /// Forgets the kept picture (requests already handed out keep theirs).
    void clear() { last_.entry_.reset(); }

private:
    Request last_;
};

} // namespace engine
