// The game's one source of random numbers. Seedable, and the same sequence on every platform
// (no standard-library distributions, whose results differ between implementations).
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0) { setSeed(seed); }

    void setSeed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    /// Next raw 32-bit value.
    uint32_t next();
    /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int32_t range(int32_t minInclusive, int32_t maxExclusive);
    /// Float in [minInclusive, maxInclusive]; both ends can be returned.
    float range(float minInclusive, float maxInclusive);
    /// Float in [0, 1], both ends included.
    float value();

    /// The game-wide source that every rule draws from; the app seeds it from --seed.
    static Random& shared();

private:
    uint64_t seed_ = 0;
    uint64_t state_ = 0;
};

} // namespace engine
