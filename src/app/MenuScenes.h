// The main-menu scene, "MainMenu": its screens under the menu controller.
#pragma once

namespace engine {
class Scene;
class SceneManager;
}

namespace app {

void buildMainMenuScene(engine::Scene& scene);
/// Registers "MainMenu".
void registerMenuScenes(engine::SceneManager& scenes);

} // namespace app
