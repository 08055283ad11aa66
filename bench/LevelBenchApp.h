// A running game for benchmarks: headless, fixed frame time, through the splash into a level.
#pragma once

#include <cstdlib>
#include <string>

#include "app/Application.h"
#include "engine/App.h"

namespace bench {

/// Starts the game with `o` and opens the splash; the app lives for the process.
inline engine::App* startApp(const engine::AppOptions& o) {
    app::registerComponentTypes();
    auto* a = new engine::App(o);
    std::string error;
    if (!a->start(error)) std::abort();
    app::setUpGame(*a, o);
    a->scenes().loadScene("Splash");
    a->scenes().applyPendingLoad();
    return a;
}

/// Starts the game at `level` ("T:E:L") and runs `frames` frames; the app lives for the process.
inline engine::App* startLevelApp(const char* level, const char* prefs, int frames) {
    engine::AppOptions o;
    o.headless = true;
    o.fixedDeltaTime = 1.0f / 60.0f;
    o.prefsPath = prefs;
    o.play = level;
    engine::App* a = startApp(o);
    for (int i = 0; i < frames; ++i) a->frame();
    return a;
}

} // namespace bench
