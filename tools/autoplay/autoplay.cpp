// plonk_autoplay: plays one level of the real game, headless, with the autoplayer at the keys, and
// prints one JSON line: won or lost, the seconds of play, the lives lost, the captures and the fill.
//
//   plonk_autoplay --play T:E:L [--seed N] [--fixed-dt S] [--max-seconds S] [--content DIR]
//                  [--trace FILE] [--screenshot FILE@FRAME]
//
// The keys go in as SDL key events, so they take the same road as a person's keyboard: the event
// queue, the engine's input, the swipe control and the play field.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "Autoplayer.h"
#include "app/Application.h"
#include "app/ContentLocation.h"
#include "engine/App.h"
#include "engine/CommandLine.h"
#include "engine/FrameClock.h"
#include "engine/Trace.h"
#include "level/GameController.h"
#include "playfield/MaskImage.h"

namespace {

SDL_Keycode keycodeOf(const std::string& key) {
    if (key == "up") return SDLK_UP;
    if (key == "down") return SDLK_DOWN;
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') return SDLK_1 + (key[0] - '1');
    if (key == "left") return SDLK_LEFT;
    if (key == "right") return SDLK_RIGHT;
    return SDLK_RETURN;
}

void pushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

struct Outcome {
    bool loaded = false;
    bool won = false;
    bool lost = false;
    double loadedAt = 0.0;
    double endedAt = 0.0;
    int livesLost = 0;
    int captures = 0;
    int goal = 0;
    bool boss = false;
};

int usage() {
    std::fputs("usage: plonk_autoplay --play T:E:L [--seed N] [--fixed-dt S] [--max-seconds S] [--content DIR]\n"
               "                      [--trace FILE] [--screenshot FILE@FRAME]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string play, seed = "1", dt = "0.016667", content, trace;
    std::vector<std::string> shots;
    double maxSeconds = 480.0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        std::string v = argv[++i];
        if (a == "--play") play = v;
        else if (a == "--seed") seed = v;
        else if (a == "--fixed-dt") dt = v;
        else if (a == "--max-seconds") maxSeconds = std::atof(v.c_str());
        else if (a == "--content") content = v;
        else if (a == "--trace") trace = v;
        else if (a == "--screenshot") shots.push_back(v);
        else return usage();
    }
    if (play.empty()) return usage();

    // A fresh preferences file, so every run plays as a new player would.
    char prefs[] = "/tmp/plonk_autoplay_XXXXXX";
    int fd = mkstemp(prefs);
    if (fd >= 0) close(fd);
    std::vector<std::string> args = {"--headless", "--fixed-dt", dt, "--seed", seed, "--play", play, "--prefs", prefs};
    if (!content.empty()) args.insert(args.end(), {"--content", content});
    if (!trace.empty()) args.insert(args.end(), {"--trace", trace});
    for (const std::string& s : shots) args.insert(args.end(), {"--screenshot", s});
    std::string error;
    auto options = engine::parseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "plonk_autoplay: %s\n", error.c_str());
        return 2;
    }
    if (options->contentDir.empty())
        if (auto dir = app::findContentDirectory(app::runningExecutable(argv[0]), app::ContentLayout::configured()))
            options->contentDir = dir->string();

    Outcome out;
    engine::Trace::setObserver([&out](const nlohmann::json& e) {
        const std::string event = e.value("event", "");
        const double t = e.value("t", 0.0);
        if (event == "level_loaded" && !out.loaded) {
            out.loaded = true;
            out.loadedAt = t;
            out.goal = e.value("goal", 0);
            out.boss = e.value("boss", false);
        } else if (event == "level_complete" && !out.won && !out.lost) {
            out.won = true;
            out.endedAt = t;
        } else if (event == "life_lost") {
            ++out.livesLost;
        } else if (event == "move_completed") {
            ++out.captures;
        } else if ((event == "game_over" || (event == "screen_shown" && e.value("screen", "") == "Continue")) && !out.won) {
            out.lost = true;
            out.endedAt = t;
        }
    });

    app::registerComponentTypes();
    engine::App application(*options);
    if (!application.start(error)) {
        std::fprintf(stderr, "plonk_autoplay: %s\n", error.c_str());
        return 2;
    }
    app::setUpGame(application, *options);
    if (!application.scenes().loadScene("Splash")) return 2;
    application.scenes().applyPendingLoad();

    autoplay::Autoplayer player;
    const float frameSeconds = static_cast<float>(std::atof(dt.c_str()));
    SDL_Keycode held = 0;
    float fill = 0.0f;
    int frame = 0;
    // The level ends by a win, by the last life lost, or by the clock; a little past a win lets the
    // reveal and the summary show for screenshots.
    int afterEnd = -1;
    while (true) {
        if (held) {
            pushKey(held, false);
            held = 0;
        }
        if (plonk::GameController* game = plonk::GameController::instance; game && !out.won && !out.lost) {
            if (auto key = player.decide(*game, frameSeconds)) {
                held = keycodeOf(*key);
                pushKey(held, true);
            }
            if (const plonk::MaskImage* mask = game->fieldMask()) fill = mask->getFillRate();
            if (game->isBoss) fill = game->getGoalFillRate() > 0 ? 1.0f - static_cast<float>(game->currentHp) / game->getGoalFillRate() : 0.0f;
        }
        application.frame();
        ++frame;
        const double now = engine::FrameClock::current().unscaledTime();
        if ((out.won || out.lost) && afterEnd < 0) afterEnd = shots.empty() ? 0 : 240;
        if (afterEnd == 0) break;
        if (afterEnd > 0) --afterEnd;
        if (out.loaded && now - out.loadedAt > maxSeconds && !out.won && !out.lost) {
            out.endedAt = now;
            break;
        }
        if (!out.loaded && frame > 3000) break;
    }
    engine::Trace::setObserver({});
    std::remove(prefs);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) std::remove((std::string(prefs) + suffix).c_str());

    const char* result = out.won ? "won" : out.lost ? "lost" : out.loaded ? "timeout" : "not_loaded";
    std::printf("{\"play\":\"%s\",\"seed\":%s,\"result\":\"%s\",\"seconds\":%.1f,\"livesLost\":%d,\"captures\":%d,"
                "\"fill\":%.3f,\"goal\":%d,\"boss\":%s,\"plans\":%d}\n",
                play.c_str(), seed.c_str(), result, out.endedAt - out.loadedAt, out.livesLost, out.captures, fill, out.goal,
                out.boss ? "true" : "false", player.plansMade());
    return out.loaded ? 0 : 1;
}
