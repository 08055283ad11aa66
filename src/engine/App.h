// The application: starts SDL (a window, or headless), owns the frame clock, input, renderer and
// scenes, and runs the frame loop in its fixed order:
//   input -> component updates -> routines -> per-frame systems (animations, tweens)
//   -> late updates -> rendering (and screenshots) -> end of frame (removals, scene loads).
#pragma once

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
    /// Draws the current scenes and presents them, outside the frame loop (benchmarks, tools).
    void renderFrame() { render(false); }
    bool quitRequested() const { return quitRequested_; }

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
    void render(bool takeShots);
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
};

} // namespace engine
