// The splash scene, "Splash": it starts the application-wide managers, plays the splash
// animation while the packaged data loads, then opens the main menu, or with --play the level
// asked for at once.
#pragma once

#include <optional>

namespace engine {
class SceneManager;
}

namespace app {

/// The level given with --play.
struct StartLevel {
    int tier = 0;
    int episode = 1;
    int level = 1;
};

/// Registers "Splash": it leads to "MainMenu", or with `start` straight into that level.
void registerSplashScene(engine::SceneManager& scenes, std::optional<StartLevel> start);

} // namespace app
