/*
 * Turns a placement into a rounded key, and hands out a resampled copy for it once the same key
 * has been asked for twice. A lookup goes through the finished entries, then the set of keys seen
 * once, and only then to transformSprite, whose result is kept both as a texture and as texels
 * with runs. The frame counter stamps each entry on use, and beginFrame evicts by that stamp.
 */
#include "engine/SpriteCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace engine {

namespace {

constexpr int FULL_TURN = 360 * SpriteCache::TURN_STEPS_PER_DEGREE;
// The one-off placements remembered; past this they are forgotten at once (a long tween fills it).
constexpr size_t SEEN_LIMIT = 8192;

} // namespace

size_t SpriteCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = std::hash<const void*>{}(k.source);
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ull + (h >> 29); };
    mix(static_cast<uint64_t>(static_cast<uint32_t>(k.width)) << 32 | static_cast<uint32_t>(k.height));
    // Pivot bits may overlap for values outside 0 .. 65535; that only costs hash spread, since
    // equality compares the fields themselves.
    mix(static_cast<uint64_t>(static_cast<uint32_t>(k.turn)) << 32 | static_cast<uint32_t>(k.pivotX) << 16 | static_cast<uint32_t>(k.pivotY));
    mix(static_cast<uint64_t>(k.flipX) | static_cast<uint64_t>(k.flipY) << 1 | static_cast<uint64_t>(k.tint) << 2);
    return static_cast<size_t>(h);
}

SpriteCache::SpriteCache(size_t byteBudget) : budget_(byteBudget) {}

SpriteCache::~SpriteCache() { clear(); }

SpriteCache::Key SpriteCache::key(SDL_Texture* source, const SpritePlacement& p) {
    Key k;
    k.source = source;
    k.width = p.width;
    k.height = p.height;
    // The remainder is taken after rounding, so 359.9 degrees gives 720 steps and wraps to 0,
    // sharing the unturned copy.
    k.turn = static_cast<int>(std::lround(static_cast<double>(p.rotation) * TURN_STEPS_PER_DEGREE)) % FULL_TURN;
    // The remainder keeps its sign: -90 degrees gives -180, stored as 540.
    if (k.turn < 0) k.turn += FULL_TURN;
    k.pivotX = static_cast<int>(std::lround(p.pivot.x * 256.0f));
    k.pivotY = static_cast<int>(std::lround(p.pivot.y * 256.0f));
    k.flipX = p.flipX;
    k.flipY = p.flipY;
    k.tint = p.tint;
    return k;
}

const SpriteCache::Entry* SpriteCache::find(SDL_Renderer* renderer, const Key& key, SDL_Surface* pixels) {
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    if (!pixels || !renderer) return nullptr;
    // Forgetting only delays a copy: a key dropped here needs two more requests.
    if (seen_.size() >= SEEN_LIMIT) seen_.clear();
    if (seen_.insert(key).second) return nullptr;
    seen_.erase(key);

    SpritePlacement p;
    p.width = key.width;
    p.height = key.height;
    // Rebuilt from the key, not the caller's placement, so the copy suits every placement that
    // rounds to it.
    p.rotation = static_cast<float>(key.turn) / TURN_STEPS_PER_DEGREE;
    p.pivot = {static_cast<float>(key.pivotX) / 256.0f, static_cast<float>(key.pivotY) / 256.0f};
    p.flipX = key.flipX;
    p.flipY = key.flipY;
    p.tint = key.tint;
    if (SDL_MUSTLOCK(pixels)) SDL_LockSurface(pixels);
    SpriteImage image = transformSprite(static_cast<const uint32_t*>(pixels->pixels), pixels->w, pixels->h, pixels->pitch / 4, p);
    if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
    ++transforms_;

    Entry e;
    e.width = image.width;
    e.height = image.height;
    e.offsetX = image.offsetX;
    e.offsetY = image.offsetY;
    e.lastUsed = frame_;
    if (image.width > 0 && image.height > 0) {
        e.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        // The key has already left seen_, so a later attempt again takes two requests.
        if (!e.texture) return nullptr;
        SDL_UpdateTexture(e.texture, nullptr, image.pixels.data(), image.width * 4);
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.bytes = image.pixels.size() * 8; // the texture and the texels in memory
        e.runs = spriteRuns(image);
        e.image = std::move(image);
    }
    e.bytes = std::max<size_t>(e.bytes, 64); // an empty copy still takes room

    bytes_ += e.bytes;
    // The pointer survives later insertions, but not the entry's eviction in beginFrame or a
    // clear().
    return &entries_.emplace(key, e).first->second;
}

void SpriteCache::beginFrame() {
    ++frame_;
    if (bytes_ <= budget_) return;
    // Down to three quarters of the budget, so a cache at its limit does not sort every frame.
    std::vector<std::pair<uint64_t, Key>> byAge;
    byAge.reserve(entries_.size());
    for (const auto& [k, e] : entries_) byAge.emplace_back(e.lastUsed, k);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [used, k] : byAge) {
        // With a budget of 1000, eviction starts above 1000 and stops at 750 or less.
        if (bytes_ <= budget_ / 4 * 3) break;
        auto it = entries_.find(k);
        bytes_ -= it->second.bytes;
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
}

void SpriteCache::clear() {
    for (auto& [k, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
    // Seen keys hold source pointers too, and a new texture may reuse an old address.
    seen_.clear();
    bytes_ = 0;
}

} // namespace engine
