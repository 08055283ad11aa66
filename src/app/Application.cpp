/*
 * Brings the game up in a fixed order: options, content folder, component types, engine start,
 * game set-up, frame loop. Component types go in before the engine is built, and the templates
 * that may name them are loaded only once it has started. The managers are joined to the engine
 * through static hooks, whose lambdas look up the live manager on each call instead of keeping a
 * copy of its state. A failure before the loop prints one line to stderr and gives exit code 2,
 * while content errors are only logged and the start goes on.
 */
#include "app/Application.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/CodeContentNames.h"
#include "app/ContentLocation.h"
#include "app/DemoScene.h"
#include "app/FieldScene.h"
#include "app/GalleryScene.h"
#include "app/GameScene.h"
#include "app/LanguagesScene.h"
#include "app/LineDemoScene.h"
#include "app/MenuScenes.h"
#include "app/MotionGalleryScene.h"
#include "app/SplashScene.h"
#include "enemies/BossMinionWiring.h"
#include "enemies/EnemyKinds.h"
#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/CommandLine.h"
#include "engine/Drawables.h"
#include "data/ContentCheck.h"
#include "data/GameSettings.h"
#include "data/LevelLoadingInfoCache.h"
#include "data/SystemDataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Widgets.h"
#include "level/GameController.h"
#include "localisation/TextFieldLocalisator.h"
#include "progress/BoostersManager.h"
#include "progress/UserSaveData.h"

namespace app {

// Needs no App, so the template fuzz target can call it alone; that target guards it with a static
// so that it runs once per process.
void registerComponentTypes() {
    engine::registerDrawableTypes();
    engine::registerAnimatorType();
    engine::registerUiTypes();
    plonk::registerLocalisationTypes();
    plonk::registerEnemyKinds();
    plonk::wireBossMinions();
}

void setUpGame(engine::App& application, const engine::AppOptions& options) {
    const std::string& content = engine::Resources::contentDirectory();
    engine::Log::info("Content from " + content);
    for (const std::string& e : engine::TemplateLibrary::shared().loadDirectory(content + "/Templates")) engine::Log::error(e);
    // After the templates and animation sets are in, every name they, the archives, the episodes
    // and the code use must resolve.
    for (const std::string& e : plonk::checkContentReferences(content, engine::TemplateLibrary::shared(), application.animations(),
                                                             codeContentNames()))
        engine::Log::error("Content check: " + e);
    application.scenes().registerScene("Demo", buildDemoScene);
    application.scenes().registerScene("Gallery", buildGalleryScene);
    application.scenes().registerScene("GalleryMotion", buildMotionGalleryScene);
    application.scenes().registerScene("Field", buildFieldScene);
    application.scenes().registerScene("Languages", buildLanguagesScene);
    application.scenes().registerScene("LineDemo", buildLineDemoScene);

    plonk::GameSettings::shared().loadForRun(options.settings);
    plonk::SystemDataManager::hooks.isBatterySaveEnabled = [] { return plonk::UserSaveData::isBatterySaveEnabled(); };
    // The enemies' slowed time needs both the factor the play field sets and this.
    plonk::SystemDataManager::hooks.isBoosterActive = [](plonk::BoosterType b) {
        // The manager may not exist when this is asked; then no booster counts as active.
        return plonk::BoostersManager::instance && plonk::BoostersManager::instance->isBoosterActive(b);
    };
    plonk::SystemDataManager::hooks.isGamePaused = [] { return plonk::GameController::instance && plonk::GameController::instance->gamePaused; };
    // The two volume hooks keep a reference to the App in static storage. It is a local of
    // runApplication, so they must not be called once that function has returned.
    plonk::SystemDataManager::hooks.setMusicVolume = [&application](float v) { application.sound().setMusicVolume(v); };
    plonk::SystemDataManager::hooks.setSfxVolume = [&application](float v) { application.sound().setEffectsVolume(v); };
    std::optional<StartLevel> start;
    if (!options.play.empty()) {
        StartLevel s;
        // For example "1:2:3" gives tier 1, episode 2, level 3.
        std::sscanf(options.play.c_str(), "%d:%d:%d", &s.tier, &s.episode, &s.level);
        start = s;
    }
    // The splash leads to the main menu, or with --play straight into the level.
    registerSplashScene(application.scenes(), start);
    registerMenuScenes(application.scenes());
    registerGameScenes(application.scenes());
}

int runApplication(int argc, char** argv) {
    // Drops the program name. argc must be at least 1, or the range would start past its end.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = engine::parseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "plonkwise: %s\n", error.c_str());
        return 2;
    }
    if (options->showHelp) {
        std::fputs(engine::commandLineHelp(), stdout);
        return 0;
    }

    // A folder given on the command line wins and no search is made. When the search finds
    // nothing, contentDir stays empty and the App is built with it that way.
    if (options->contentDir.empty()) {
        if (auto dir = findContentDirectory(runningExecutable(argv[0]), ContentLayout::configured())) options->contentDir = dir->string();
    }

    registerComponentTypes();
    engine::App application(*options);
    if (!application.start(error)) {
        std::fprintf(stderr, "plonkwise: %s\n", error.c_str());
        return 2;
    }
    setUpGame(application, *options);

    std::string first = options->startScene.empty() ? "Splash" : options->startScene;
    // This check has to follow setUpGame: asked earlier, a scene registered there would be refused
    // as unknown.
    if (!application.scenes().hasScene(first)) {
        std::fprintf(stderr, "plonkwise: unknown scene %s\n", first.c_str());
        return 2;
    }
    return application.run(first);
}

} // namespace app
