#include "engine/Random.h"

namespace engine {

// PCG-XSH-RR 64/32: small state, good statistics, cheap.
void Random::setSeed(uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    next();
    state_ += seed + 0x853c49e6748fea9bULL;
    next();
}

uint32_t Random::next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int32_t Random::range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift mapping; the bias is below 2^-32 per value for spans a game uses.
    uint64_t r = (static_cast<uint64_t>(next()) * span) >> 32;
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(r));
}

float Random::value() {
    constexpr uint32_t kSteps = (1u << 24) - 1u; // 24 bits fit a float mantissa exactly
    return static_cast<float>(next() >> 8) / static_cast<float>(kSteps);
}

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Random& Random::shared() {
    static Random instance(0);
    return instance;
}

} // namespace engine
