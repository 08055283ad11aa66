#include "engine/Easing.h"

#include <cstdint>  // before tweeny: its header uses the fixed-width types without including them
#include <tweeny/tweeny.h>

namespace engine {

float applyEase(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return tweeny::easing::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuad: return tweeny::easing::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad: return tweeny::easing::quadraticInOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

} // namespace engine
