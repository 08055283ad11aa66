// The one frame clock: frame time, unscaled frame time, time scale and target frame rate.
// Game code reads time only from here, never from the platform.
#pragma once

#include <cstdint>

namespace engine {

class FrameClock {
public:
    /// Longest frame the game ever sees, in seconds; a stall cannot move things further than this.
    static constexpr float MAX_DELTA_TIME = 1.0f / 3.0f;

    /// Starts a new frame that lasted `rawSeconds` of real time (clamped to [0, MAX_DELTA_TIME]).
    void advance(float rawSeconds);

    /// Scaled frame time in seconds (unscaled x time scale).
    float deltaTime() const { return deltaTime_; }
    /// Frame time in seconds, unaffected by the time scale.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Sum of scaled frame times, seconds.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    /// Frames started so far; the first frame is 1.
    int64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    /// Frames per second the loop aims for; 0 or less means as fast as the display allows.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    /// Seconds a frame should last at the target frame rate (0 when unlimited).
    float targetFrameSeconds() const { return targetFrameRate_ > 0 ? 1.0f / static_cast<float>(targetFrameRate_) : 0.0f; }

    /// When positive, every frame lasts exactly this long whatever the real time (headless runs).
    void setFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }

    /// The clock of the running application (a default clock until one is installed).
    static FrameClock& current();
    static void install(FrameClock* clock);

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    int64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = 60;
    float fixedDeltaTime_ = 0.0f;
};

} // namespace engine
