// Easing curves shared by tweens and animation keys.
#pragma once

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

/// Maps progress in [0, 1] onto eased progress in [0, 1]; values outside are clamped.
float applyEase(Ease ease, float t);

} // namespace engine
