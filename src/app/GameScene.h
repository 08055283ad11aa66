// The level scene, "GameScene": one play of one level.
#pragma once

namespace engine {
class Scene;
class SceneManager;
}

namespace app {

/// Registers "GameScene", and the save and clean-up every scene change makes.
void registerGameScenes(engine::SceneManager& scenes);

void buildGameScene(engine::Scene& scene);

} // namespace app
