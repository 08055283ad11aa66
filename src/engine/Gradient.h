// Colour gradients: colour keys and alpha keys evaluated separately along [0, 1].
#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

struct GradientColourKey {
    Color colour; ///< alpha is ignored; alpha comes from the alpha keys
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode {
    Blend, ///< linear interpolation between the keys around the evaluation time
    Fixed, ///< the value of the first key at or after the evaluation time
};

/// Before the first key a gradient holds the first key's value, after the last key the last key's.
/// With no colour keys the colour is white, with no alpha keys the alpha is 1.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColourKey> colourKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    /// Keys are kept sorted by time; keys with equal times keep their given order.
    void setKeys(std::vector<GradientColourKey> colourKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColourKey>& colourKeys() const { return colourKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    GradientMode mode = GradientMode::Blend;

    Color evaluate(float time) const;

private:
    std::vector<GradientColourKey> colourKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

} // namespace engine
