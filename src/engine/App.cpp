#include "engine/App.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/DeviceEvents.h"
#include "engine/Log.h"
#include "engine/PreferencesPath.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Trace.h"

#ifdef __EMSCRIPTEN__
#include "engine/web/WebPlatform.h"
#endif

namespace engine {
namespace {

App* runningApp = nullptr;

/// While the window is hidden or minimised the loop runs at most this often (seconds per frame).
constexpr double HIDDEN_FRAME_SECONDS = 0.1;
/// While the game says nothing the player waits for is moving (a pause screen, a summary), changes
/// are drawn at most this often, except for a moment after the player's input or the quiet's start.
constexpr double QUIET_FRAME_SECONDS = 0.2;
constexpr double QUIET_GRACE_SECONDS = 0.5;
/// Presented frames timed before vsync is trusted to pace the loop.
constexpr int VSYNC_PROBE_FRAMES = 30;

int64_t steadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string keyName(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return "back";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_SPACE: return "space";
    case SDLK_RETURN: return "return";
    default: break;
    }
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

} // namespace

App::App(AppOptions options) : options_(std::move(options)) {}

App::~App() {
    scenes_.onSceneLoaded = nullptr;
    // Scenes end while the clock, the trace and the services they report to still exist.
    scenes_.unloadAll();
    tweens_.killAll();
    if (preferences_) preferences_->flush();
    // Scenes go before the renderer and SDL they may draw with.
    if (runningApp == this) runningApp = nullptr;
    FrameClock::install(nullptr);
    Input::install(nullptr);
    Trace::close();
    if (frameTimes_) std::fclose(frameTimes_);
    // SDL itself is left running: other objects (fonts, textures) may still be released after us.
}

App* App::current() { return runningApp; }

bool App::start(std::string& error) {
    if (!options_.contentDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options_.contentDir, ec)) {
            error = "content directory not found: " + options_.contentDir;
            return false;
        }
        Resources::setContentDirectory(options_.contentDir);
    }
    if (!options_.logPath.empty() && !Log::openFile(options_.logPath)) {
        error = "cannot write the log file " + options_.logPath;
        return false;
    }
    if (options_.logPath.empty() && !options_.headless) {
        // Players' runs keep a log beside their saves, for bug reports.
        if (char* dir = SDL_GetPrefPath("Plonkwise", "Plonkwise")) {
            std::string logFile = std::string(dir) + "plonkwise.log";
            std::error_code ec;
            if (std::filesystem::file_size(logFile, ec) > 1024 * 1024 && !ec) std::filesystem::remove(logFile, ec);
            Log::openFile(logFile);
            SDL_free(dir);
        }
    }
    if (!options_.tracePath.empty() && !Trace::open(options_.tracePath)) {
        error = "cannot write the trace file " + options_.tracePath;
        return false;
    }
    if (!options_.frameTimesPath.empty()) {
        frameTimes_ = std::fopen(options_.frameTimesPath.c_str(), "w");
        if (!frameTimes_) {
            error = "cannot write the frame times file " + options_.frameTimesPath;
            return false;
        }
    }
    if (!options_.inputScript.empty()) {
        std::error_code ec;
        auto text = std::filesystem::is_regular_file(options_.inputScript, ec) ? Resources::readFile(options_.inputScript) : std::nullopt;
        if (!text) {
            error = "cannot read the input script " + options_.inputScript;
            return false;
        }
        script_ = InputScript::parse(*text, error);
        if (!script_) return false;
    }

    std::string prefsPath = options_.prefsPath.empty() ? defaultPreferencesPath() : options_.prefsPath;
    preferences_ = std::make_unique<Preferences>(prefsPath);

    if (options_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::warning(std::string("No game controller support: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    RendererOptions ro;
    ro.headless = options_.headless;
    // Headless runs render at the canvas size, so screenshots show every canvas pixel.
    ro.windowWidth = options_.headless ? CANVAS_WIDTH : options_.windowWidth;
    ro.windowHeight = options_.headless ? CANVAS_HEIGHT : options_.windowHeight;
    if (!renderer_.open(ro)) {
        error = "cannot open the window (see the log)";
        return false;
    }
    renderer_.setContentDirectory(Resources::contentDirectory());
    setDefaultFonts(renderer_);
    sound_ = std::make_unique<SoundManager>(Resources::contentDirectory() + "/Sounds",
                                            options_.headless ? SoundManager::Output::None : SoundManager::Output::Device);
    animations_.loadFolder(Resources::contentDirectory() + "/Animations");

    Random::shared().setSeed(options_.seed);
    clock_.setFixedDeltaTime(options_.fixedDeltaTime);
    FrameClock::install(&clock_);
    Input::install(&input_);
    runningApp = this;
    scenes_.onSceneLoaded = [](const std::string& name) { Trace::emit("scene_load", {{"scene", name}}); };
    lastTicks_ = SDL_GetPerformanceCounter();
    if (!options_.headless) {
        SDL_DisplayMode mode;
        int display = SDL_GetWindowDisplayIndex(SDL_RenderGetWindow(renderer_.sdlRenderer()));
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) refreshRate_ = mode.refresh_rate;
    }
    return true;
}

int App::run(const std::string& firstScene) {
    if (!scenes_.loadScene(firstScene)) return 2;
    scenes_.applyPendingLoad();
#ifdef __EMSCRIPTEN__
    // The browser runs the frames, one per animation frame; this call does not come back.
    web::runFrames([this] {
        frame();
        return !quitRequested_ && !(options_.frames > 0 && clock_.frameCount() >= options_.frames);
    });
#else
    while (!quitRequested_) {
        frame();
        if (options_.frames > 0 && clock_.frameCount() >= options_.frames) break;
    }
#endif
    return exitCode_;
}

namespace {
// A shot without a frame is taken after the last frame of a limited run, else after the first.
bool isDue(const ScreenshotRequest& s, int64_t frame, int64_t frames) {
    if (s.frame != 0) return s.frame == frame;
    return frames > 0 ? frame == frames : frame == 1;
}
} // namespace

bool App::shotDue(int64_t frame) const {
    for (auto& s : options_.screenshots)
        if (isDue(s, frame, options_.frames)) return true;
    return false;
}

void App::frame() {
    uint64_t now = SDL_GetPerformanceCounter();
    float raw = static_cast<float>(static_cast<double>(now - lastTicks_) / static_cast<double>(SDL_GetPerformanceFrequency()));
    lastTicks_ = now;
    clock_.advance(raw);
    const int64_t frameNo = clock_.frameCount();

    input_.beginFrame();
    pollEvents();
    if (script_) script_->apply(frameNo, input_);

    scenes_.update();
    http_.update();
    if (preferences_) preferences_->update(clock_.unscaledDeltaTime());
    scenes_.updateRoutines(clock_.deltaTime(), clock_.unscaledDeltaTime());
    tweens_.update(clock_.deltaTime());
    for (auto& system : systems_) system(clock_.deltaTime(), clock_.unscaledDeltaTime());
    scenes_.lateUpdate();
    // The on-screen keyboard follows the focused text field.
    if (input_.textInputWanted() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (input_.textInputWanted()) SDL_StartTextInput();
        else SDL_StopTextInput();
    }

    // Headless runs draw only the frames that are photographed, a hidden window none: drawing
    // changes no game state.
    bool shots = shotDue(frameNo);
    // A new scene's first frame starts all of its components (a level builds its field there),
    // and its first drawing has every text and picture to prepare: the drawing waits for the next
    // frame, so that the two do not add up in one (the old picture stays a frame longer).
    if (shots || (!options_.headless && !windowHidden_ && !sceneJustLoaded_)) render(shots, false);
    else if (!options_.headless) ++framesSkipped_;

    scenes_.endOfFrame();
    sceneJustLoaded_ = scenes_.applyPendingLoad();
    if (frameTimes_) {
        // The frame's own work, scene loads included, without the wait for the next frame.
        const double ms = static_cast<double>(SDL_GetPerformanceCounter() - now) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
        const Scene* scene = scenes_.current();
        std::fprintf(frameTimes_, "%lld %.2f %s\n", static_cast<long long>(frameNo), ms, scene ? scene->name().c_str() : "-");
    }
#ifndef __EMSCRIPTEN__ // in the browser the next animation frame is the wait
    pace();
#endif
}

void App::pace() {
    // A fixed frame time runs as fast as it can (tests, replays); so does a zero target rate.
    double period = clock_.fixedDeltaTime() > 0.0f ? 0.0 : static_cast<double>(clock_.targetFrameSeconds());
    if (windowHidden_ && period > 0.0) period = std::max(period, HIDDEN_FRAME_SECONDS);
    const bool vsyncPaces = vsyncTrusted_ && !windowHidden_ && refreshRate_ > 0 && clock_.targetFrameRate() > 0 &&
                            std::abs(refreshRate_ - clock_.targetFrameRate()) <= 1;
    // While vsync is being tried out the loop runs unpaced, so that presents show whether they wait.
    const bool probing = renderer_.vsync() && !options_.headless && vsyncProbeFrames_ <= VSYNC_PROBE_FRAMES;
    if (period <= 0.0 || vsyncPaces || probing) {
        nextFrameNanos_ = 0;
        return;
    }
    // Each frame starts one period after the last one's scheduled start, not after its end, so
    // the rate averages exactly the target whatever the sleep's rounding; a frame late by more
    // than a period starts a new schedule instead of hurrying to catch up.
    const int64_t step = static_cast<int64_t>(period * 1e9);
    const int64_t now = steadyNanos();
    if (nextFrameNanos_ == 0 || now - nextFrameNanos_ > step) nextFrameNanos_ = now;
    nextFrameNanos_ += step;
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(nextFrameNanos_)));
}

void App::render(bool takeShots, bool force) {
    drawList_.clear();
    scenes_.collectDrawables(drawList_);
    // Far (larger depth) first; then the component's sorting order; then tree order.
    std::stable_sort(drawList_.begin(), drawList_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.world.depth != b.world.depth) return a.world.depth > b.world.depth;
        int oa = a.component->sortingOrder(), ob = b.component->sortingOrder();
        if (oa != ob) return oa < ob;
        return a.treeIndex < b.treeIndex;
    });
    auto drawAll = [&] {
        for (auto& item : drawList_) {
            if (item.clip) renderer_.pushClip(*item.clip);
            item.component->draw(renderer_, item.world);
            if (item.clip) renderer_.popClip();
        }
    };
    // A first pass only signs what would be drawn; a frame that would repaint the one on screen
    // is not drawn at all (a paused game, a summary, a still menu cost next to nothing).
    renderer_.beginSignature(clearColor_);
    drawAll();
    const uint64_t signature = renderer_.endSignature();
    const double now = clock_.unscaledTime();
    const bool throttled = quiet_ && now - lastActivity_ > QUIET_GRACE_SECONDS && now - lastDrawn_ < QUIET_FRAME_SECONDS;
    const bool probing = renderer_.vsync() && !options_.headless && vsyncProbeFrames_ <= VSYNC_PROBE_FRAMES;
    if (!force && !takeShots && !probing && drawnSignatureValid_ && (signature == drawnSignature_ || throttled)) {
        ++framesSkipped_;
        return;
    }
    lastDrawn_ = now;
    drawnSignature_ = signature;
    drawnSignatureValid_ = true;
    renderer_.beginFrame(clearColor_);
    drawAll();
    if (takeShots) {
        for (auto& s : options_.screenshots) {
            if (!isDue(s, clock_.frameCount(), options_.frames)) continue;
            if (renderer_.screenshot(s.path)) {
                Trace::emit("screenshot", {{"file", s.path}});
            } else {
                // A run asked for a picture that could not be written has failed.
                exitCode_ = 2;
                quitRequested_ = true;
            }
        }
    }
    renderer_.present();
    ++framesDrawn_;
    if (!options_.headless && renderer_.vsync() && vsyncProbeFrames_ <= VSYNC_PROBE_FRAMES) {
        // Vsync is trusted once consecutive presents are seen to take about a refresh each; some
        // drivers accept it and never wait.
        const int64_t now = steadyNanos();
        if (vsyncProbeFrames_ == 0) vsyncProbeStart_ = now;
        if (++vsyncProbeFrames_ > VSYNC_PROBE_FRAMES) {
            const double perFrame = static_cast<double>(now - vsyncProbeStart_) / 1e9 / VSYNC_PROBE_FRAMES;
            vsyncTrusted_ = refreshRate_ > 0 && perFrame > 0.8 / refreshRate_;
            Log::info(vsyncTrusted_ ? "Frames are paced by vsync" : "Vsync does not wait here; frames are paced by the limiter");
        }
    }
}

void App::setQuietDrawing(bool quiet) {
    if (quiet && !quiet_) lastActivity_ = clock_.unscaledTime();
    quiet_ = quiet;
}

void App::noteWindowEvent(int event) {
    switch (event) {
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED: windowHidden_ = true; break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_EXPOSED:
        windowHidden_ = false;
        drawnSignatureValid_ = false;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: drawnSignatureValid_ = false; break;
    default: break;
    }
}

void App::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT) noteWindowEvent(e.window.event);
        else lastActivity_ = clock_.unscaledTime();
        if (applyDeviceEvent(e, input_)) continue;
        switch (e.type) {
        case SDL_QUIT: quitRequested_ = true; break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) input_.keyDown(keyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP: input_.keyUp(keyName(e.key.keysym.sym)); break;
        case SDL_TEXTINPUT: input_.textInput(e.text.text); break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                float v = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
                (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? stick_.x : stick_.y) = v;
                input_.stickMoved(stick_.x, stick_.y);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_IsGameController(e.cdevice.which)) SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            std::string name = e.cbutton.button == SDL_CONTROLLER_BUTTON_B ? "back"
                               : std::string("pad_") + SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            if (e.type == SDL_CONTROLLERBUTTONDOWN) input_.keyDown(name);
            else input_.keyUp(name);
            break;
        }
        default: break;
        }
    }
}

} // namespace engine
