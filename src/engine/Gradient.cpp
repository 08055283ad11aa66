/*
 * Evaluates a gradient whose colour and alpha have separate key lists. setKeys() sorts both by
 * time, which the search in evaluateKeys() relies on, and evaluate() runs that same routine once
 * per list and merges the results.
 */
#include "engine/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

// Index of the first key whose time is >= t, or keys.size() when every key lies before t.
template <typename Key>
size_t firstKeyAtOrAfter(const std::vector<Key>& keys, float t) {
    size_t i = 0;
    while (i < keys.size() && keys[i].time < t) ++i;
    return i;
}

template <typename Key, typename Value, typename Get, typename Lerp>
Value evaluateKeys(const std::vector<Key>& keys, float t, GradientMode mode, Value none, Get get, Lerp lerp) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    size_t after = firstKeyAtOrAfter(keys, t);
    if (after >= keys.size()) return get(keys.back());
    // A key's value covers the stretch that ends at its time: with keys at 0, 0.5 and 1, t = 0.3
    // gives the key at 0.5.
    if (mode == GradientMode::Fixed) return get(keys[after]);
    const Key& a = keys[after - 1];
    const Key& b = keys[after];
    float span = b.time - a.time;
    if (span <= 0.0f) return get(b);
    // Keys at 0.2 and 0.6 with t = 0.3 give a fraction of 0.25.
    return lerp(get(a), get(b), (t - a.time) / span);
}

} // namespace

Gradient::Gradient(std::vector<GradientColourKey> colourKeys, std::vector<GradientAlphaKey> alphaKeys, GradientMode m)
    : mode(m) {
    setKeys(std::move(colourKeys), std::move(alphaKeys));
}

void Gradient::setKeys(std::vector<GradientColourKey> colourKeys, std::vector<GradientAlphaKey> alphaKeys) {
    colourKeys_ = std::move(colourKeys);
    alphaKeys_ = std::move(alphaKeys);
    // Stable, so keys with equal times keep their given order. Two keys at 0.5 make a hard step:
    // the first applies at 0.5 itself, the second starts the blend after it.
    std::stable_sort(colourKeys_.begin(), colourKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

Color Gradient::evaluate(float time) const {
    Color c = evaluateKeys(
        colourKeys_, time, mode, Color{1.0f, 1.0f, 1.0f, 1.0f}, [](const GradientColourKey& k) { return k.colour; },
        [](Color a, Color b, float f) { return Color::lerp(a, b, f); });
    // Replaces any alpha in the colour keys; without alpha keys the result is opaque.
    c.a = evaluateKeys(
        alphaKeys_, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return a + (b - a) * f; });
    return c;
}

} // namespace engine
