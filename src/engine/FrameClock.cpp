/*
 * Turns raw frame lengths into clamped, scaled and accumulated time, and hands out the installed
 * clock or a default.
 */
#include "engine/FrameClock.h"

namespace engine {
namespace {
FrameClock defaultClock;
FrameClock* installed = nullptr;
} // namespace

void FrameClock::advance(float rawSeconds) {
    float dt = fixedDeltaTime_ > 0.0f ? fixedDeltaTime_ : rawSeconds;
    if (!(dt >= 0.0f)) dt = 0.0f; // also catches NaN
    if (dt > MAX_DELTA_TIME) dt = MAX_DELTA_TIME;
    unscaledDeltaTime_ = dt;
    deltaTime_ = dt * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    ++frameCount_;
}

FrameClock& FrameClock::current() { return installed ? *installed : defaultClock; }
// Keeps only the pointer, so the clock must outlive its installation; null restores the default.
void FrameClock::install(FrameClock* clock) { installed = clock; }

} // namespace engine
