// The game's scenes: "Splash" (starts the application-wide managers and waits for the packaged
// data) and "GameScene" (one play of one level).
#pragma once

#include <optional>
#include <string>

namespace engine {
class Scene;
class SceneManager;
}

namespace app {

/// Where a run starts: the level given with --play, otherwise the first level of the first episode.
struct StartLevel {
    int tier = 0;
    int episode = 1;
    int level = 1;
};

/// Registers "Splash" and "GameScene"; Splash hands over to `afterSplash`.
void registerGameScenes(engine::SceneManager& scenes, const std::string& afterSplash, std::optional<StartLevel> start);

void buildGameScene(engine::Scene& scene);

} // namespace app
