// A full-screen or full-field flash: alpha rises, holds and fades; the renderer draws a coloured
// rectangle with alpha().
#pragma once

#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {

struct FlashSettings {
    Color color{1.0f, 0.0f, 0.0f, 1.0f};
    float peakAlpha = 0.6f;   ///< 0 .. 1.
    float riseTime = 0.05f;   ///< Seconds from 0 to the peak.
    float holdTime = 0.05f;   ///< Seconds at the peak.
    float fadeTime = 0.3f;    ///< Seconds from the peak back to 0.
};

class FlashOverlay {
public:
    FlashOverlay() = default;
    explicit FlashOverlay(FlashSettings settings) : settings_(settings) {}

    /// Starts (or restarts) the flash from 0.
    void flash();
    void stop();
    void update(float dt);

    float alpha() const { return alpha_; }
    bool isActive() const { return active_; }
    float totalTime() const { return settings_.riseTime + settings_.holdTime + settings_.fadeTime; }
    const FlashSettings& settings() const { return settings_; }

    /// Raised once when a flash has faded out (not when stopped).
    Event<> finished;

private:
    float alphaAt(float t) const;

    FlashSettings settings_;
    float time_ = 0.0f;
    float alpha_ = 0.0f;
    bool active_ = false;
};

} // namespace engine
