#include "engine/App.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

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
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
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
    sound_ = std::make_unique<SoundManager>(Resources::contentDirectory() + "/Sounds");
    animations_.loadFolder(Resources::contentDirectory() + "/Animations");

    Random::shared().setSeed(options_.seed);
    clock_.setFixedDeltaTime(options_.fixedDeltaTime);
    FrameClock::install(&clock_);
    Input::install(&input_);
    runningApp = this;
    scenes_.onSceneLoaded = [](const std::string& name) { Trace::emit("scene_load", {{"scene", name}}); };
    lastTicks_ = SDL_GetPerformanceCounter();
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

    // Headless runs draw only the frames that are photographed: drawing changes no game state.
    bool shots = shotDue(frameNo);
    if (!options_.headless || shots) render(shots);

    scenes_.endOfFrame();
    scenes_.applyPendingLoad();

#ifndef __EMSCRIPTEN__ // in the browser the next animation frame is the wait
    if (!options_.headless && clock_.fixedDeltaTime() <= 0.0f && clock_.targetFrameRate() > 0) {
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(SDL_GetPerformanceFrequency());
        double wait = clock_.targetFrameSeconds() - spent;
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
#endif
}

void App::render(bool takeShots) {
    renderer_.beginFrame(clearColor_);
    drawList_.clear();
    scenes_.collectDrawables(drawList_);
    // Far (larger depth) first; then the component's sorting order; then tree order.
    std::stable_sort(drawList_.begin(), drawList_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.world.depth != b.world.depth) return a.world.depth > b.world.depth;
        int oa = a.component->sortingOrder(), ob = b.component->sortingOrder();
        if (oa != ob) return oa < ob;
        return a.treeIndex < b.treeIndex;
    });
    for (auto& item : drawList_) {
        if (item.clip) renderer_.pushClip(*item.clip);
        item.component->draw(renderer_, item.world);
        if (item.clip) renderer_.popClip();
    }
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
}

void App::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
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
