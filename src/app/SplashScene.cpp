#include "app/SplashScene.h"

#include <string>

#include "data/DataManagers.h"
#include "data/EpisodesManager.h"
#include "data/LevelLoadingInfoCache.h"
#include "data/SystemDataManager.h"
#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/FrameClock.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "localisation/LocalisationManager.h"
#include "playfield/CharacterCursorController.h"
#include "progress/ProgressManagers.h"
#include "screens/UiBuild.h"

namespace app {
namespace {

/// Seconds the splash waits for the packaged data before it goes on without it.
constexpr float DATA_WAIT_LIMIT = 8.0f;
/// Shortest showing of the splash before a level given with --play.
constexpr float PLAY_START_MINIMUM = 0.6f;

/// The splash's logo animation; its end is the moment the splash may hand over.
class SplashScreenController : public engine::Component {
public:
    static constexpr const char* ANIMATION_SET = "Splash";
    static constexpr const char* STATE = "Splash";

    engine::Animator* logo = nullptr;
    bool finished = false;

    void watch(engine::Animator& animator) {
        logo = &animator;
        if (engine::AnimationPlayer* p = animator.player()) {
            p->addEventHandler([this](const std::string& name, const std::string&) {
                if (name == "onSplashScreenFinished") onSplashScreenFinished();
            });
            p->setAnimation(0, STATE, false);
        } else {
            finished = true;
        }
    }
    void onSplashScreenFinished() { finished = true; }
};

/// Loads the next scene once the packaged configuration and episodes are in and the splash has
/// shown: to the main menu after its animation, to a level given with --play after a moment.
class SplashDirector : public engine::Component {
public:
    std::optional<StartLevel> start;
    SplashScreenController* splash = nullptr;
    float waited = 0.0f;

    void update() override {
        waited += engine::FrameClock::current().unscaledDeltaTime();
        // A level given with --play starts once its own tier's episodes are in; the menus wait for
        // every tier (the browser shows them all). The other tiers go on loading either way (the
        // managers outlive the splash).
        plonk::EpisodesManager* episodes = plonk::EpisodesManager::instance;
        bool dataReady = plonk::SystemDataManager::instance && plonk::SystemDataManager::instance->startUpFinished() && episodes &&
                         (episodes->packagedLoadingFinished() ||
                          (start && episodes->getEpisode(start->episode, static_cast<plonk::TierLevel>(start->tier))));
        bool shown = start ? waited >= PLAY_START_MINIMUM : (!splash || splash->finished);
        // The splash never hangs on missing data.
        if ((!dataReady || !shown) && waited < DATA_WAIT_LIMIT) return;
        if (!dataReady) engine::Log::warning("Packaged data still loading after 8 s; starting anyway");
        plonk::LevelLoadingInfoCache::load();
        std::string next = "MainMenu";
        if (start) {
            plonk::LevelLoadingInfoCache::currentTier = static_cast<plonk::TierLevel>(start->tier);
            plonk::LevelLoadingInfoCache::episodeIndexToLoad = start->episode;
            plonk::LevelLoadingInfoCache::currentLevelIndex = start->level - 1;
            plonk::LevelLoadingInfoCache::cachedScore = 0;
            plonk::LevelLoadingInfoCache::cachedLivesAmount = 3;
            next = "GameScene";
        }
        if (engine::App* app = engine::App::current()) app->scenes().loadScene(next);
        setEnabled(false);
    }
};

void buildSplash(engine::Scene& scene, std::optional<StartLevel> start) {
    engine::Node& root = scene.root();
    engine::Node& managers = root.createChild("managers");
    // Progress first: it is loaded from the store as its manager is created, and the configuration
    // manager reads the battery-saving choice as it starts.
    plonk::addPersistentProgressManagers(managers);
    plonk::addPersistentDataManagers(managers);
    engine::Node& l10n = root.createChild("localisation");
    l10n.addComponent<plonk::LocalisationManager>(plonk::LocalisationManager::loadPackagedTable());

    // The runner, large, idling under the logo.
    engine::Node& hero = root.createChild("hero");
    hero.transform().position = {540, 1080};
    hero.transform().scale = {3.2f, 3.2f};
    engine::TemplateLibrary::shared().instantiate(plonk::CharacterCursorController::DEFAULT_PREFAB_ID, hero);
    engine::Node& logoNode = root.createChild("logo");
    logoNode.transform().position = {540, 620};
    auto& logo = logoNode.addComponent<engine::Animator>(SplashScreenController::ANIMATION_SET);
    logo.deltaTime = [] { return engine::FrameClock::current().unscaledDeltaTime(); };
    auto& splash = root.createChild("splash").addComponent<SplashScreenController>();
    splash.watch(logo);
    auto& director = root.createChild("director").addComponent<SplashDirector>();
    director.start = start;
    director.splash = &splash;
}

} // namespace

void registerSplashScene(engine::SceneManager& scenes, std::optional<StartLevel> start) {
    scenes.registerScene("Splash", [start](engine::Scene& s) { buildSplash(s, start); });
}

} // namespace app
