// The application: starts SDL (a window, or headless), owns the frame clock, input, renderer and
// scenes, and runs the frame loop in its fixed order:
//   input -> component updates -> routines -> per-frame systems (animations, tweens)
//   -> late updates -> rendering (and screenshots) -> end of frame (removals, scene loads).
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/CommandLine.h"
#include "engine/FrameClock.h"
#include "engine/AnimationClip.h"
#include "engine/HttpClient.h"
#include "engine/SoundManager.h"
#include "engine/Tween.h"
#include "engine/Preferences.h"
#include "engine/Input.h"
#include "engine/InputScript.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace engine {

class App {
public:
    /// A per-frame system called after routines, with the frame's scaled and unscaled times.
    using System = std::function<void(float dt, float unscaledDt)>;

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Starts SDL, the window and the services; false (with a message in `error`) when it cannot.
    bool start(std::string& error);
    /// Runs frames until quit() or the frame limit. Returns the exit code: 0, or 2 when a
    /// requested screenshot could not be written.
    int run(const std::string& firstScene);
    /// Runs exactly one frame (tests drive the loop with this).
    void frame();
    void quit() { quitRequested_ = true; }
    /// Draws the current scenes and presents them, outside the frame loop (benchmarks, tools),
    /// even when the frame would look like the last one.
    void renderFrame() { render(false, true); }
    bool quitRequested() const { return quitRequested_; }
    /// Frames drawn and presented, and frames the loop left undrawn because they would have looked
    /// exactly like the one on screen (or the window was hidden).
    long framesDrawn() const { return framesDrawn_; }
    long framesSkipped() const { return framesSkipped_; }
    /// Set while nothing the player is waiting for moves (a pause screen, a summary): changes on
    /// screen are then drawn at a low rate, except for half a second after input or the quiet's start.
    void setQuietDrawing(bool quiet);

    FrameClock& clock() { return clock_; }
    Input& input() { return input_; }
    Renderer& renderer() { return renderer_; }
    /// The preferences store (open once start() has succeeded).
    Preferences& preferences() { return *preferences_; }
    /// HTTP requests; completions are delivered during the frame, before routines run.
    HttpClient& http() { return http_; }
    /// Music and effects (silent when no audio device opens).
    SoundManager& sound() { return *sound_; }
    /// Tweens advance with the scaled frame time after routines.
    TweenRunner& tweens() { return tweens_; }
    /// Animation sets from content/Animations.
    const AnimationLibrary& animations() const { return animations_; }
    SceneManager& scenes() { return scenes_; }
    const AppOptions& options() const { return options_; }
    void addSystem(System system) { systems_.push_back(std::move(system)); }
    /// Background colour behind everything drawn.
    void setClearColor(Color32 c) { clearColor_ = c; }

    /// The running application, or none outside of one.
    static App* current();

private:
    void pollEvents();
    void noteWindowEvent(int event);
    /// Draws the frame unless `force` and `takeShots` are false and it would repaint the one on screen.
    void render(bool takeShots, bool force);
    /// Waits for the next frame's start: vsync where it works, else the limiter's schedule.
    void pace();
    bool shotDue(int64_t frame) const;

    AppOptions options_;
    FrameClock clock_;
    Input input_;
    Renderer renderer_;
    std::unique_ptr<Preferences> preferences_;
    HttpClient http_;
    std::unique_ptr<SoundManager> sound_;
    TweenRunner tweens_;
    AnimationLibrary animations_;
    SceneManager scenes_;
    std::optional<InputScript> script_;
    std::vector<System> systems_;
    std::vector<DrawItem> drawList_;
    Color32 clearColor_{24, 20, 38, 255};
    Vec2 stick_; // last left-stick axes, which arrive one axis per event
    bool sdlStarted_ = false;
    bool quitRequested_ = false;
    /// What run() returns: 0, or 2 when a requested screenshot could not be written.
    int exitCode_ = 0;
    uint64_t lastTicks_ = 0;
    /// Set in the frame after a scene load (the frame that starts its components).
    bool sceneJustLoaded_ = false;
    /// The --frame-times file (null when not asked for).
    std::FILE* frameTimes_ = nullptr;

    /// Signature of what is on screen (Renderer::beginSignature); valid while drawnSignatureValid_.
    uint64_t drawnSignature_ = 0;
    bool drawnSignatureValid_ = false;
    bool windowHidden_ = false;
    bool quiet_ = false;
    /// Unscaled clock times of the last input event and of the last frame drawn.
    double lastActivity_ = 0.0;
    double lastDrawn_ = 0.0;
    long framesDrawn_ = 0;
    long framesSkipped_ = 0;
    /// The limiter's schedule: when the next frame starts (steady clock, nanoseconds; 0 = none).
    int64_t nextFrameNanos_ = 0;
    /// Display refresh in Hz (0 when unknown) and whether presents were seen to wait for it.
    int refreshRate_ = 0;
    bool vsyncTrusted_ = false;
    int vsyncProbeFrames_ = 0;
    int64_t vsyncProbeStart_ = 0;
};

} // namespace engine
