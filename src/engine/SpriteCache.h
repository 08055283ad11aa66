// Sprite images already scaled, mirrored, turned and tinted for the output, for the software
// renderer: there a scaled or turned copy costs a new surface, a stretch and a rotation per call,
// and a tinted or faded one a blend several times slower than a plain one, while an untinted copy
// of the same size is a plain blend. Placements are keyed by source, size in output pixels, turn
// (in steps of half a degree), pivot, mirroring and tint, so an animation's repeating poses are
// resampled once and then only copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/SpriteTransform.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SpriteCache {
public:
    /// Turns are rounded to this many steps per degree.
    static constexpr int TURN_STEPS_PER_DEGREE = 2;

    struct Key {
        SDL_Texture* source = nullptr;  ///< The image as loaded; stands for its texels.
        int width = 0;                  ///< Unturned size. Output pixels.
        int height = 0;
        int turn = 0;                   ///< Counter-clockwise, in 1 / TURN_STEPS_PER_DEGREE degrees, 0 .. 360 degrees.
        int pivotX = 0;                 ///< 1/256ths of the width and height.
        int pivotY = 0;
        bool flipX = false;
        bool flipY = false;
        uint32_t tint = 0xffffffffu;    ///< ARGB, 8 bits a channel, baked into the copy.

        bool operator==(const Key&) const = default;
    };

    struct Entry {
        SDL_Texture* texture = nullptr;  ///< None when the placed image is fully transparent.
        int width = 0;
        int height = 0;
        int offsetX = 0;                 ///< Top-left relative to the unturned top-left. Output pixels.
        int offsetY = 0;
        size_t bytes = 0;
        uint64_t lastUsed = 0;           ///< Frame number.
        SpriteImage image;               ///< The same texels in memory, for blending them directly.
        std::vector<SpriteRun> runs;
    };

    /// `byteBudget`: texel bytes kept; past it the least recently used copies go at a frame's start.
    explicit SpriteCache(size_t byteBudget);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    /// The key for a placement: the turn rounded to its step, the pivot to 1/256.
    static Key key(SDL_Texture* source, const SpritePlacement& placement);

    /// The copy for a placement of `pixels` (ARGB8888, the texels of key.source). A placement is
    /// resampled the second time it is asked for, so a one-off (a tween's step) costs nothing
    /// here: the first request gives none and the caller draws it the usual way.
    const Entry* find(SDL_Renderer* renderer, const Key& key, SDL_Surface* pixels);
    /// Starts a frame: copies unused the longest go while the cache is over its budget.
    void beginFrame();
    /// Drops every copy (for instance when the textures they come from are destroyed).
    void clear();

    /// Placements resampled so far (for tests and benchmarks).
    long transforms() const { return transforms_; }
    size_t bytes() const { return bytes_; }
    size_t size() const { return entries_.size(); }

private:
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

    size_t budget_;
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
    long transforms_ = 0;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_set<Key, KeyHash> seen_;  // asked for once, not yet resampled
};

} // namespace engine
