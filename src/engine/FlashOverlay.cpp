/*
 * Runs a flash as a timer: flash() starts it, update() turns elapsed time into alpha, and running
 * out or stop() ends it.
 */
#include "engine/FlashOverlay.h"

namespace engine {

void FlashOverlay::flash() {
    active_ = true;
    time_ = 0.0f;
    alpha_ = alphaAt(0.0f);
}

void FlashOverlay::stop() {
    active_ = false;
    alpha_ = 0.0f;
}

// With the default settings, t = 0.25 is 0.15 into the fade: 0.6 * (1 - 0.15 / 0.3) = 0.3.
float FlashOverlay::alphaAt(float t) const {
    const FlashSettings& s = settings_;
    if (t < s.riseTime) return s.peakAlpha * (t / s.riseTime);
    t -= s.riseTime;
    if (t < s.holdTime) return s.peakAlpha;
    t -= s.holdTime;
    if (t < s.fadeTime) return s.peakAlpha * (1.0f - t / s.fadeTime);
    return 0.0f;
}

void FlashOverlay::update(float dt) {
    if (!active_) return;
    time_ += dt > 0.0f ? dt : 0.0f;
    alpha_ = alphaAt(time_);
    if (time_ >= totalTime()) {
        active_ = false;
        alpha_ = 0.0f;
        // Raised last, so a handler can call flash() again.
        finished.raise();
    }
}

} // namespace engine
