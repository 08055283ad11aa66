/*
 * Builds the main menu from an event system and one controller, and registers that builder under
 * the name "MainMenu" so the scene manager can open it. The archives are loaded before the
 * controller is created.
 */
#include "app/MenuScenes.h"

#include "engine/Scene.h"
#include "engine/UiEvents.h"
#include "enemies/Archives.h"
#include "screens/menu/MainMenuController.h"

namespace app {

void buildMainMenuScene(engine::Scene& scene) {
    engine::Node& root = scene.root();
    // The level cards read the grid patterns' archive.
    plonk::Archives::load();
    root.createChild("ui events").addComponent<engine::UiEventSystem>();
    root.createChild("main menu").addComponent<plonk::MainMenuController>();
}

void registerMenuScenes(engine::SceneManager& scenes) { scenes.registerScene("MainMenu", buildMainMenuScene); }

} // namespace app
