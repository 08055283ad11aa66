#include "app/GameScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "data/EpisodesManager.h"
#include "data/GameTypes.h"
#include "data/JsonRead.h"
#include "data/LevelLoadingInfoCache.h"
#include "data/SystemDataManager.h"
#include "enemies/Archives.h"
#include "enemies/BossAttackProjectile.h"
#include "enemies/EntitiesFactory.h"
#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/Effects.h"
#include "engine/FrameClock.h"
#include "engine/Log.h"
#include "engine/PictureCache.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/UiEvents.h"
#include "geometry/FieldSize.h"
#include "level/GameController.h"
#include "playfield/GlobalGameEvents.h"
#include "playfield/BouncyChunk.h"
#include "playfield/BouncyChunkView.h"
#include "playfield/ChunkShakeSetups.h"
#include "playfield/EdgeController.h"
#include "playfield/FieldView.h"
#include "playfield/PictureReveal.h"
#include "playfield/GameAreaManager.h"
#include "playfield/GridLayer.h"
#include "playfield/HurtOverlay.h"
#include "playfield/MaskImage.h"
#include "playfield/PlayerLineController.h"
#include "playfield/Shaker.h"
#include "playfield/SwipeControl.h"
#include "playfield/TouchStatusMarker.h"
#include "playfield/UiTouchControl.h"
#include "progress/BoostersManager.h"
#include "progress/CurrencyManager.h"
#include "progress/ProgressSaver.h"
#include "progress/UserSaveData.h"
#include "screens/BoosterIntro.h"
#include "screens/GameUIManager.h"
#include "screens/ModalScreensController.h"
#include "screens/UiBuild.h"

namespace app {
namespace {

using plonk::FieldLayout;

/// Depths of the layers of the level scene: larger is further back.
constexpr float FIELD_DEPTH = 5000.0f;
constexpr float CHUNK_DEPTH = 4000.0f;
// From here on each layer is nearer than the last: overlays at -150 cover the HUD at -100, intros
// at -170 cover both, and modal screens at -200 cover those. The modal top node goes 10 further,
// to -210.
constexpr float HUD_DEPTH = -100.0f;
constexpr float OVERLAY_DEPTH = -150.0f;
constexpr float INTRO_DEPTH = -170.0f;
constexpr float MODAL_DEPTH = -200.0f;

/// The play field's model for one level: the mask, its border lines, the capture chunk and the
/// episode picture the chunk shows.
///
/// The picture shows only where the field has been captured, so nothing shows it before play
/// begins: it is read on a worker while the level is built and waits through the get-ready, and
/// it is handed to the view and the chunk when play begins, always in that frame, whenever the
/// worker finished. Frames, screenshots and traces stay the same from run to run.
class PlayField : public engine::Component {
public:
    plonk::MaskImage mask;
    plonk::EdgeController edge;
    plonk::BouncyChunk chunk;
    plonk::GridLayer grid;
    engine::PictureCache::Picture picture;
    std::string pictureFile;
    plonk::FieldView* view = nullptr;
    const plonk::GameController* game = nullptr;

    /// The tier's own picture of the episode (its boss picture on the boss level), else the
    /// regular tier's, else the first episode's.
    void choosePicture(int episode, int tier, bool boss) {
        std::string base = "Art/Episodes/episode_" + std::to_string(episode);
        std::string tiered = tier > 0 ? base + "_" + std::to_string(tier) : base;
        for (const std::string& candidate : {boss ? tiered + "_boss.svg" : tiered + ".svg", boss ? base + "_boss.svg" : base + ".svg",
                                             base + ".svg", std::string("Art/Episodes/episode_1.svg")}) {
            if (engine::Resources::resolve(candidate)) {
                pictureFile = candidate;
                break;
            }
        }
        if (!pictureFile.empty()) pending_ = engine::PictureCache::shared().request(pictureFile, plonk::GAME_AREA_WIDTH, plonk::GAME_AREA_HEIGHT);
    }

    /// The field's node comes before the game's in tree order, so this runs before the play
    /// area's update of the same frame: the picture is in before play can capture anything.
    void update() override {
        if (pending_ && game && game->isLevelRunning() && !game->gamePaused) takePicture();
    }
    /// Hands the picture to the view and the chunk now, waiting for the worker if need be.
    void takePicture() {
        if (!pending_) return;
        picture = pending_->get();
        pending_.reset();
        chunk.setBackgroundPicture(picture.get());
        if (view) view->setPicture(picture.get());
    }

private:
    std::optional<engine::PictureCache::Request> pending_;
};

/// Holds what moves behind a pause screen, the continue offer or a summary: every animator of the
/// level outside the modal screens draws the pose it had when the screen opened, so the frames
/// repeat exactly and are not drawn again. The animations themselves run on, as before, since
/// their events drive enemies (a throw, a jump, the removal after a death animation): holding
/// them would change the game.
class BackgroundHold : public engine::Component {
public:
    const plonk::ModalScreensController* modals = nullptr;
    /// The modal screens' own trees, which keep moving.
    std::vector<const engine::Node*> skipped;

    bool held() const { return held_; }
    void update() override {
        const bool hold = modals && modals->isScreenShown();
        if (!hold && !held_) return;
        held_ = hold;
        // Walked every frame of a hold: a visual that appears meanwhile stands still too.
        apply(node().scene().root(), hold);
    }

private:
    void apply(engine::Node& n, bool hold) {
        if (std::find(skipped.begin(), skipped.end(), &n) != skipped.end()) return;
        for (const auto& c : n.components())
            if (auto* a = dynamic_cast<engine::Animator*>(c.get())) a->holdPose(hold);
        for (const auto& child : n.children()) apply(*child, hold);
    }

    bool held_ = false;
};

engine::Node& tutorialOverlay(engine::Node& parent, const char* name, const char* key, engine::Vec2 at, int textSize = 54) {
    engine::Node& n = parent.createChild(name);
    n.transform().position = at;
    plonk::ui::panel(n, {860, 150}, {0.10f, 0.08f, 0.18f, 0.88f}, 50.0f, 0);
    plonk::ui::localisedLabel(n, "text", {0, 0}, key, textSize, {255, 244, 214, 255}, 1);
    // The box is built hidden. The caller keeps the returned node so that it can be switched on
    // when the tutorial step comes.
    n.setActive(false);
    return n;
}

/// The frame round the field while a booster runs: a rounded outline in the booster's accent that
/// breathes slowly. Each booster has its own inset, so two running at once both show.
class BoosterFrame : public engine::QuadDrawable {
public:
    float width = 10.0f;
    float time = 0.0f;
    const BackgroundHold* hold = nullptr;

    void update() override {
        if (!hold || !hold->held()) time += engine::FrameClock::current().unscaledDeltaTime();
    }
    void draw(engine::Renderer& r, const engine::WorldTransform& w) override {
        engine::Color c = tinted(w);
        c.a *= 0.75f + 0.25f * std::sin(time * 4.0f);
        r.strokeRoundedRect({w.position.x - size.x * 0.5f, w.position.y - size.y * 0.5f}, size, 30.0f, width, c);
    }
};

engine::Node& boosterOverlay(engine::Node& parent, const char* name, plonk::BoosterType type, float inset, const FieldLayout& layout,
                             const BackgroundHold& hold) {
    engine::Node& n = parent.createChild(name);
    engine::Vec2 topLeft = layout.toCanvas({0, plonk::GAME_AREA_HEIGHT});
    engine::Vec2 bottomRight = layout.toCanvas({plonk::GAME_AREA_WIDTH, 0});
    n.transform().position = (topLeft + bottomRight) * 0.5f;
    auto& frame = n.addComponent<BoosterFrame>();
    frame.size = {bottomRight.x - topLeft.x + 2.0f * inset, bottomRight.y - topLeft.y + 2.0f * inset};
    frame.color = plonk::ui::boosterAccent(type);
    frame.hold = &hold;
    n.setActive(false);
    return n;
}

/// A booster tutorial: the box above the booster bar and an arrow down to the booster's button.
engine::Node& boosterTutorial(engine::Node& parent, const char* name, const char* key, engine::Vec2 buttonAt) {
    engine::Node& n = tutorialOverlay(parent, name, key, {540, 1530}, 44);
    // The arrow is a child of the box, so its position is relative to (540, 1530) and it shows and
    // hides with the box. Its x follows the button, while its y is fixed 142 below the box's
    // centre. A button at x 700 gives an offset of 160.
    plonk::ui::image(n, "arrow", {buttonAt.x - 540.0f, 1672.0f - 1530.0f}, "Art/HUD/TutorialArrow.svg", {84, 96}, 2);
    return n;
}

} // namespace

void buildGameScene(engine::Scene& scene) {
    using namespace plonk;
    engine::App* app = engine::App::current();
    engine::Node& root = scene.root();
    FieldLayout layout;
    Archives::load();

    root.createChild("ui events").addComponent<engine::UiEventSystem>();
    auto& hold = root.createChild("background hold").addComponent<BackgroundHold>();

    // Everything that shakes with the field hangs from one node.
    engine::Node& shakeRoot = root.createChild("field shake");
    auto& shaker = shakeRoot.addComponent<Shaker>();
    shaker.deltaTime = [] { return SystemDataManager::instance ? SystemDataManager::instance->getDeltaTime(DeltaTimeContext::Game) : 0.0f; };

    engine::Node& fieldNode = shakeRoot.createChild("field");
    fieldNode.transform().depth = FIELD_DEPTH;
    auto& field = fieldNode.addComponent<PlayField>();
    field.edge.color = {255, 244, 214, 255};
    field.edge.thickness = 4;
    field.chunk.bossColor = {255, 255, 255, 255};
    // The boss level (the episode's last) shows the episode's boss picture.
    bool bossLevel = false;
    if (EpisodesManager::instance) {
        auto episode = EpisodesManager::instance->getEpisode(LevelLoadingInfoCache::episodeIndexToLoad, LevelLoadingInfoCache::currentTier);
        bossLevel = episode && LevelLoadingInfoCache::currentLevelIndex + 1 == static_cast<int>(episode->levelsData.size());
    }
    field.choosePicture(LevelLoadingInfoCache::episodeIndexToLoad, tierNumber(LevelLoadingInfoCache::currentTier), bossLevel);
    // The chunk's texture memory is taken now, so the level's start (the next frame, which
    // builds the field) only clears it.
    field.chunk.setup(GAME_AREA_WIDTH, GAME_AREA_HEIGHT, bossLevel);
    auto& fieldView = fieldNode.addComponent<FieldView>(field.mask, field.edge, layout);
    field.view = &fieldView;
    field.mask.edge = &field.edge;

    engine::Node& chunkNode = shakeRoot.createChild("chunk");
    chunkNode.transform().depth = CHUNK_DEPTH;
    auto& chunkView = chunkNode.addComponent<BouncyChunkView>(field.chunk, app ? app->animations().find(BouncyChunk::ANIMATION_SET) : nullptr, layout);
    chunkView.deltaTime = [] { return SystemDataManager::instance ? SystemDataManager::instance->getDeltaTime(DeltaTimeContext::Global) : 0.016f; };
    field.chunk.hooks.playSound = [](const std::string& name, float volume) {
        if (engine::App* a = engine::App::current()) a->sound().playEffect(name, volume);
    };
    field.chunk.hooks.effectsVolume = [] { return LevelLoadingInfoCache::sfxVolume(); };
    field.chunk.hooks.raiseMoveFillEnded = [] { GlobalGameEvents::OnSuccessfulMoveFillEnded(); };

    engine::Node& enemies = shakeRoot.createChild("enemies");

    engine::Node& lineNode = shakeRoot.createChild("player line");
    auto& line = lineNode.addComponent<PlayerLineController>(engine::TemplateLibrary::shared(), layout,
                                                             app ? app->animations().find(PlayerLineController::SHIELD_SET) : nullptr);
    line.deltaTime = [] { return SystemDataManager::instance ? SystemDataManager::instance->getDeltaTime(DeltaTimeContext::Global) : 0.016f; };

    engine::Node& touchNode = root.createChild("touch");
    touchNode.addComponent<SwipeControl>();
    auto& touch = touchNode.addComponent<UiTouchControl>();
    touchNode.addComponent<UiTouchable>(layout);
    auto& marker = shakeRoot.createChild("touch marker").addComponent<TouchStatusMarker>(layout);

    engine::Node& hud = root.createChild("hud");
    hud.transform().depth = HUD_DEPTH;
    auto& ui = hud.addComponent<GameUIManager>();

    engine::Node& overlays = root.createChild("overlays");
    overlays.transform().depth = OVERLAY_DEPTH;
    auto& hurt = overlays.addComponent<HurtOverlay>(app ? app->animations().find(HurtOverlay::SET) : nullptr);

    // One intro per booster, over the field and the HUD, below the modal screens.
    engine::Node& intros = root.createChild("booster intros");
    intros.transform().depth = INTRO_DEPTH;
    auto intro = [&](const char* name, BoosterType type) -> BoosterIntro& {
        return intros.createChild(name).addComponent<BoosterIntro>(type, app ? app->animations().find(BoosterIntro::ANIMATION_SET) : nullptr);
    };
    BoosterIntro& freeSwipeIntro = intro("free-style intro", BoosterType::FreeStyleSwipe);
    BoosterIntro& invulnerabilityIntro = intro("shield intro", BoosterType::Invulnerability);
    BoosterIntro& slowDownIntro = intro("slow-down intro", BoosterType::SlowdownEnemies);

    engine::Node& modalCanvas = root.createChild("modal canvas");
    modalCanvas.transform().depth = MODAL_DEPTH;
    engine::Node& modalTop = root.createChild("modal top");
    modalTop.transform().depth = MODAL_DEPTH - 10.0f;
    auto& modals = modalCanvas.addComponent<ModalScreensController>();
    hold.modals = &modals;
    hold.skipped = {&modalCanvas, &modalTop};

    engine::Node& gameNode = root.createChild("game");
    auto& area = gameNode.addComponent<GameAreaManager>();
    area.layout = layout;
    area.touchControl = &touch;
    area.world.mask = &field.mask;
    area.playerLine = &line;
    area.enemiesContainer = &enemies;
    area.shakeSetups = ChunkShakeSetups::loadDefault();
    area.gridPatternsLayer = &field.grid;
    area.touchStatusMarker = &marker;
    area.bouncyEffectChunk = &field.chunk;
    area.hurtOverlay = &hurt;
    area.tutorialOverlayHero = &tutorialOverlay(overlays, "tutorial hero", "tutorial_hero", {540, 1500});
    area.tutorialOverlay = &tutorialOverlay(overlays, "tutorial", "tutorial_swipe", {540, 1500});
    area.tutorialOverlayBoss = &tutorialOverlay(overlays, "tutorial boss", "tutorial_boss", {540, 1500});
    area.hooks.showPauseScreen = [&modals] { modals.showPauseScreen("back"); };
    area.hooks.setGoalIcon = [&ui](const std::string& art) { ui.updateGoalIcon(art); };
    area.boosters = BoostersManager::instance;
    area.freeSwipeOverlay = &boosterOverlay(overlays, "free-style frame", BoosterType::FreeStyleSwipe, 18.0f, layout, hold);
    area.invulnerabilityOverlay = &boosterOverlay(overlays, "shield frame", BoosterType::Invulnerability, 30.0f, layout, hold);
    area.slowDownOverlay = &boosterOverlay(overlays, "slow-down frame", BoosterType::SlowdownEnemies, 42.0f, layout, hold);
    area.freeSwipeIntro = &freeSwipeIntro;
    area.invulnerabilityIntro = &invulnerabilityIntro;
    area.slowDownIntro = &slowDownIntro;
    // The booster boxes point at their buttons: 1 free-style drawing, 2 the shield, 3 slow enemies.
    const char* boxNames[3] = {"tutorial booster 1", "tutorial booster 2", "tutorial booster 3"};
    const char* boxKeys[3] = {"tutorial_booster1", "tutorial_booster2", "tutorial_booster3"};
    engine::Node** boxes[3] = {&area.tutorialBooster1, &area.tutorialBooster2, &area.tutorialBooster3};
    for (size_t i = 0; i < 3; ++i) {
        BoosterButton* button = i < ui.boosterGroupController.buttons.size() ? ui.boosterGroupController.buttons[i] : nullptr;
        engine::Vec2 at = button ? button->node().worldTransform().position : engine::Vec2{540, 1814};
        *boxes[i] = &boosterTutorial(overlays, boxNames[i], boxKeys[i], at);
    }
    area.hooks.initialiseBoosterBars = [&ui] { ui.initialiseBoosterBars(); };
    line.isInvulnerable = [] { return BoostersManager::instance && BoostersManager::instance->isBoosterActive(BoosterType::Invulnerability); };
    installBossProjectile(area);
    ui.onPausePressed = [&modals] { modals.showPauseScreen("button"); };

    auto& game = gameNode.addComponent<GameController>();
    field.game = &game;
    game.uiManager = &ui;
    game.gameAreaManager = &area;
    area.world.flow = &game;
    area.world.spawner = &EntitiesFactory::spawner();
    area.world.sound = app ? &app->sound() : nullptr;
    modals.attach(game);
    game.modalCanvas = &modalCanvas;
    game.modalTopOfGame = &modalTop;
    auto& reveal = fieldNode.addComponent<PictureReveal>(fieldView);
    reveal.fadingNodes = {&enemies, &lineNode, &marker.node()};
    game.pictureReveal = &reveal;
    game.hooks.softCurrency = [] {
        return CurrencyManager::instance ? CurrencyManager::instance->getSoftCurrencyAmount() : UserSaveData::getCointAmount();
    };
}

void registerGameScenes(engine::SceneManager& scenes) {
    scenes.registerScene("GameScene", buildGameScene);
    // Every scene change drops the level's event subscriptions and saves progress.
    scenes.onSceneUnloading = [](const std::string&) {
        // The hook also runs when a scene without a level unloads, so the controller may be null.
        // The trace comes first, before the events are cleared.
        if (plonk::GameController::instance) plonk::GameController::instance->traceFinalState();
        // This clears the global subscriptions for every scene change, not just for levels. A
        // listener meant to survive a change has to subscribe again.
        plonk::GlobalGameEvents::clearAllGameEvents();
        plonk::ProgressSaver::saveProgress(plonk::SaveReason::SCENE_CHANGE);
    };
}

} // namespace app
