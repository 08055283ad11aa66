#include "screens/ModalScreensController.h"

#include <sstream>

#include "data/EpisodesManager.h"
#include "data/LevelLoadingInfoCache.h"
#include "data/SystemDataManager.h"
#include "enemies/Archives.h"
#include "engine/App.h"
#include "engine/FocusScope.h"
#include "engine/FrameClock.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "level/GameController.h"
#include "playfield/GlobalGameEvents.h"
#include "localisation/LocalisationManager.h"
#include "playfield/GameAreaManager.h"
#include "progress/UserSaveData.h"
#include "screens/GameUIManager.h"
#include "screens/UiBuild.h"
#include "services/AnalyticsCache.h"

namespace plonk {

namespace {
constexpr engine::Color32 INK{255, 250, 240, 255};
constexpr engine::Color32 MUTED{196, 188, 228, 255};
constexpr engine::Color32 GOLD{255, 201, 60, 255};

std::string shortest(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string replacePlaceholder(std::string text, const std::string& value) {
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}
} // namespace

// ---------------------------------------------------------------------------------------------

void ModalScreen::awake() {
    engine::App* app = engine::App::current();
    auto set = app ? app->animations().find(ANIMATION_SET) : nullptr;
    if (set) {
        player_ = std::make_unique<engine::AnimationPlayer>(set);
        player_->addEventHandler([this](const std::string& name, const std::string&) {
            if (name == "disappearAnimationComplete") disappearAnimationComplete();
            else if (name == "onAnimationComplete") {
                if (auto* banner = dynamic_cast<GetReadyBanner*>(this)) banner->onAnimationComplete();
            }
        });
    }
    engine::Node& shade = node().createChild("shade");
    shade.transform().position = {540, 960};
    shade.transform().depth = 1;
    auto& r = shade.addComponent<engine::RectRenderer>();
    r.size = {1080, 1920};
    r.color = {0.04f, 0.03f, 0.08f, 1.0f};
    shade.setAlpha(0.0f);
    // Swallow touches below an open screen.
    shade.addComponent<engine::Blocker>();
    shade_ = &shade;
    content_ = &node().createChild("content");
    content_->transform().position = {540, 960};
    node().addComponent<engine::FocusScope>(); // arrows, d-pad and activate work the screen's buttons
    build();
    traceButtons();
}

void ModalScreen::traceButtons() {
    std::vector<engine::Button*> buttons;
    content_->getComponentsInChildren(buttons);
    for (engine::Button* b : buttons)
        b->onClick.add([this, b] {
            engine::Trace::emit("button_pressed", {{"screen", screenName()}, {"button", b->node().name()}});
        });
}

void ModalScreen::onEnable() {
    if (!armed_) return;
    shown_ = true;
    engine::Trace::emit("screen_shown", {{"screen", screenName()}});
    onActivated();
}

void ModalScreen::onDisable() {
    if (!shown_) return;
    shown_ = false;
    engine::Trace::emit("screen_closed", {{"screen", screenName()}});
}

void ModalScreen::onShow() {
    if (player_) player_->setAnimation(0, "Appear", false);
}

void ModalScreen::playClose(const std::string& state) {
    if (player_ && player_->hasAnimation(state)) player_->setAnimation(0, state, false);
    else disappearAnimationComplete();
}

void ModalScreen::update() {
    if (!player_) return;
    // Screens run on real time: the game is paused while they show.
    player_->update(engine::FrameClock::current().unscaledDeltaTime());
    const engine::Rig& rig = player_->rig();
    for (size_t i = 0; i < rig.partCount(); ++i) {
        engine::WorldPose p = rig.worldPose(static_cast<int>(i));
        const std::string& part = player_->set().parts[i].name;
        if (part == "root") {
            content_->transform().scale = p.scale;
            content_->setAlpha(p.alpha);
        } else if (part == "shade") {
            shade_->setAlpha(p.alpha);
        }
    }
}

// ---------------------------------------------------------------------------------------------

void GetReadyBanner::build() {
    ui::panel(*content_, {900, 260}, {0.99f, 0.72f, 0.22f, 1.0f}, 60.0f, 1);
    engine::Node& inner = content_->createChild("inner");
    ui::panel(inner, {870, 230}, ui::Palette::PANEL, 50.0f, 2);
    getReadyText = &ui::label(*content_, "text", {0, 0}, "", 72, INK);
    getReadyText->order = 3;
}

void GetReadyBanner::setGoalFillRate(float rate) {
    if (getReadyText) ui::setText(*getReadyText, [rate] { return replacePlaceholder(ui::tr("get_ready"), shortest(rate)); });
}

void GetReadyBanner::setBossText() {
    if (getReadyText) ui::setText(*getReadyText, [] { return ui::tr("get_ready_boss"); });
}

void GetReadyBanner::onShow() {
    if (player()) player()->setAnimation(0, "GetReadyBanner", false);
}

void GetReadyBanner::onAnimationComplete() { node().setActive(false); }

// ---------------------------------------------------------------------------------------------

void PauseModalScreen::build() {
    ui::panel(*content_, {900, 1180}, ui::Palette::PANEL, 60.0f, 1);
    ui::localisedLabel(*content_, "title", {0, -525}, "paused", 96, GOLD);
    levelLabel = &ui::label(*content_, "level", {0, -428}, [] {
        return ui::tr("level") + " " + std::to_string(LevelLoadingInfoCache::episodeIndexToLoad) + "-" +
               std::to_string(LevelLoadingInfoCache::currentLevelIndex + 1);
    }, 48, INK);
    tierLabel = &ui::label(*content_, "tier", {0, -370}, [] {
        return ui::tr("tier" + std::to_string(tierNumber(LevelLoadingInfoCache::currentTier)));
    }, 40, MUTED);

    // Spaced so that a slider's focus ring clears the captions above and below it.
    ui::localisedLabel(*content_, "music caption", {0, -300}, "music", 40, MUTED);
    engine::Node& music = content_->createChild("music");
    music.transform().position = {0, -217};
    musicVolumeSlider = &music.addComponent<engine::Slider>();
    musicVolumeSlider->size = {700, 120};
    musicVolumeSlider->order = 3;
    ui::localisedLabel(*content_, "sound caption", {0, -133}, "sound", 40, MUTED);
    engine::Node& sfx = content_->createChild("sfx");
    sfx.transform().position = {0, -48};
    sfxVolumeSlider = &sfx.addComponent<engine::Slider>();
    sfxVolumeSlider->size = {700, 120};
    sfxVolumeSlider->order = 3;
    musicVolumeSlider->onValueChanged.add([this](float) { updateSoundSettings(); });
    sfxVolumeSlider->onValueChanged.add([this](float) { updateSoundSettings(); });

    engine::Button& language = ui::button(*content_, "language", {0, 110}, {700, 130}, "", ui::Palette::BUTTON_QUIET);
    languageButtonText = &ui::localisedLabel(language.node(), "label", {40, 0}, "language_ui", 52, INK, 4);
    flagImage = &ui::image(language.node(), "flag", {-280, 0}, "", {96, 64}, 4);
    language.onClick.add([this] { onLanguage(); });

    engine::Button& resume = ui::button(*content_, "resume", {0, 270}, {700, 140}, "resume");
    resume.onClick.add([this] { onResume("button"); });
    node().getComponent<engine::FocusScope>()->setFirstFocus(resume);
    ui::button(*content_, "restart", {-180, 440}, {340, 130}, "restart", ui::Palette::BUTTON_QUIET, 52).onClick.add([this] { onRestart(); });
    ui::button(*content_, "quit", {180, 440}, {340, 130}, "quit", ui::Palette::BUTTON_QUIET, 52).onClick.add([this] { onQuit(); });
}

void PauseModalScreen::onActivated() {
    onShow();
    openedFrame_ = engine::FrameClock::current().frameCount();
    shouldUpdateVolumeValue = false;
    if (sfxVolumeSlider) sfxVolumeSlider->setValue(LevelLoadingInfoCache::sfxVolume());
    if (musicVolumeSlider) musicVolumeSlider->setValue(LevelLoadingInfoCache::musicVolume());
    shouldUpdateVolumeValue = true;
    refreshLabels();
    buttonPressed = ButtonPressed::none;
}

void PauseModalScreen::refreshLabels() {
    // The level and tier may have changed since the screen last showed; the texts follow the
    // language by themselves.
    if (levelLabel) ui::refresh(*levelLabel);
    if (tierLabel) ui::refresh(*tierLabel);
    if (LocalisationManager* l = LocalisationManager::instance)
        if (flagImage) flagImage->image = l->getCurrentLanguageFlag();
}

void PauseModalScreen::update() {
    ModalScreen::update();
    // The back key that opened the screen must not close it in the same frame.
    if (engine::FrameClock::current().frameCount() == openedFrame_) return;
    if (engine::Input::current().backPressed() && buttonPressed == ButtonPressed::none) onResume("back");
}

void PauseModalScreen::updateSoundSettings() {
    if (!shouldUpdateVolumeValue) return;
    applySoundSettingsWithoutSave();
}

void PauseModalScreen::applySoundSettings() {
    applySoundSettingsWithoutSave();
    LevelLoadingInfoCache::save();
}

void PauseModalScreen::applySoundSettingsWithoutSave() {
    float music = musicVolumeSlider ? musicVolumeSlider->value() : LevelLoadingInfoCache::musicVolume();
    float sfx = sfxVolumeSlider ? sfxVolumeSlider->value() : LevelLoadingInfoCache::sfxVolume();
    if (engine::App* app = engine::App::current()) {
        app->sound().setMusicVolume(music);
        app->sound().setEffectsVolume(sfx);
    }
    LevelLoadingInfoCache::setMusicVolume(music);
    LevelLoadingInfoCache::setSfxVolume(sfx);
}

void PauseModalScreen::onResume(const char* reason) {
    resumeReason_ = reason;
    applySoundSettings();
    buttonPressed = ButtonPressed::resume;
    playClose("Disappear");
}

void PauseModalScreen::onRestart() {
    applySoundSettings();
    buttonPressed = ButtonPressed::restart;
    playClose("DisappearDark");
}

void PauseModalScreen::onQuit() {
    buttonPressed = ButtonPressed::quit;
    playClose("DisappearDark");
    if (saveProgress) saveProgress();
}

void PauseModalScreen::onLanguage() {
    if (LocalisationManager* l = LocalisationManager::instance) l->switchNextLanguage(true);
    refreshLabels();
    GlobalGameEvents::OnLanguageChanged();
}

void PauseModalScreen::disappearAnimationComplete() {
    GameController* gc = GameController::instance;
    ButtonPressed pressed = buttonPressed;
    buttonPressed = ButtonPressed::none;
    if (!gc) return;
    // Music held by a focus loss plays again with the game (a restart starts its level's track).
    if (pressed == ButtonPressed::resume || pressed == ButtonPressed::restart)
        if (engine::App* app = engine::App::current()) app->sound().resumeMusic();
    switch (pressed) {
    case ButtonPressed::resume:
        gc->resumeGameFromPause();
        engine::Trace::emit("resumed", {{"reason", resumeReason_}});
        break;
    case ButtonPressed::restart: gc->restartLevel(); break;
    case ButtonPressed::quit: gc->quitToMainMenu(); break;
    case ButtonPressed::none: break;
    }
}

// ---------------------------------------------------------------------------------------------

void ContinueModalScreen::build() {
    ui::panel(*content_, {900, 900}, ui::Palette::PANEL, 60.0f, 1);
    ui::image(*content_, "heart", {0, -300}, "Art/HUD/HeartEmpty.svg", {180, 166}, 2);
    ui::localisedLabel(*content_, "question", {0, -140}, "continue_question", 60, INK);
    engine::Button& yes = ui::button(*content_, "yes", {0, 30}, {700, 150}, "");
    ui::image(yes.node(), "coin", {-120, 0}, "Art/HUD/Coin.svg", {72, 72}, 4);
    continueCostText = &ui::label(yes.node(), "cost", {20, 0}, "25", 60, {43, 29, 58, 255}, engine::TextRenderer::Align::Left, 4);
    yes.onClick.add([this] { onYes(); });
    watchAdButton = &ui::button(*content_, "watch", {0, 200}, {700, 130}, "watch_video", ui::Palette::BUTTON_QUIET, 52);
    ui::button(*content_, "no", {0, 350}, {700, 130}, "no", ui::Palette::BUTTON_QUIET, 52).onClick.add([this] { onNo(); });
}

void ContinueModalScreen::onShow() {
    ModalScreen::onShow();
    watchAdPressed = false;
    LevelLoadingInfoCache::setQuitOnContinueDialog(true);
    if (SystemDataManager::instance)
        if (auto item = SystemDataManager::instance->getItemData(CONTINUE_ITEM_ID)) continueBaseCost = item->coinsCost;
    continueCost = continueBaseCost * continueCount;
    if (continueCostText) continueCostText->text = std::to_string(continueCost);
    // The game shows no rewarded videos: the offer's video button stays disabled.
    if (watchAdButton) watchAdButton->interactable = false;
}

void ContinueModalScreen::onYes() {
    yesPressed = true;
    continueCost = continueBaseCost * continueCount;
    playClose("Disappear");
}

void ContinueModalScreen::onNo() {
    LevelLoadingInfoCache::currentLevelIndex = 0;
    yesPressed = false;
    playClose("Disappear");
}

void ContinueModalScreen::continueLevel() {
    LevelLoadingInfoCache::setQuitOnContinueDialog(false);
    if (GameUIManager::instance && softCurrency) GameUIManager::instance->updateSoftCurrency(softCurrency());
    if (GameController::instance) {
        GameController::instance->restoreAllLives();
        GameController::instance->onGameContinue();
    }
}

void ContinueModalScreen::disappearAnimationComplete() {
    ModalScreensController* c = ModalScreensController::instance;
    if (watchAdPressed) {
        if (c) c->hideAllModalScreens();
        continueLevel();
    } else if (yesPressed) {
        if (c) c->hideAllModalScreens();
        bool paid = trySpendingSoftCurrency && trySpendingSoftCurrency(continueCost, "Continue", std::to_string(continueCount));
        if (!paid) {
            // Without enough coins the offer stays open: the game has no coin shop to send the player to.
            if (c) c->showContinueScreen();
            return;
        }
        continueLevel();
        ++continueCount;
    } else {
        if (GameController::instance) GameController::instance->onGameOver();
        if (c) c->hideAllModalScreens();
        if (engine::App* app = engine::App::current()) {
            app->sound().stopMusic();
            app->scenes().loadScene(app->scenes().hasScene("MainMenu") ? "MainMenu" : "Splash");
        }
        return;
    }
    ++AnalyticsCache::level.continues;
    ++AnalyticsCache::episode.continues;
}

// ---------------------------------------------------------------------------------------------

void MobsCollected::Entry::setEntry(int amount, const std::string& icon) {
    if (mobIcon) mobIcon->image = icon;
    if (amountText) amountText->text = "x" + std::to_string(amount);
    if (node) node->setActive(true);
}

void MobsCollected::build(engine::Node& parent, float y) {
    noMobsCollectedGroup = &parent.createChild("no mobs");
    noMobsCollectedGroup->transform().position = {0, y};
    ui::label(*noMobsCollectedGroup, "dash", {0, 0}, "-", 60, MUTED);
    mobsCollectedGroup = &parent.createChild("mobs");
    mobsCollectedGroup->transform().position = {0, y};
    for (int i = 0; i < 6; ++i) {
        engine::Node& n = mobsCollectedGroup->createChild("entry" + std::to_string(i));
        n.transform().position = {-300.0f + 120.0f * static_cast<float>(i), 0};
        Entry e;
        e.node = &n;
        e.mobIcon = &ui::image(n, "icon", {0, -20}, "", {96, 96}, 3);
        e.amountText = &ui::label(n, "amount", {0, 60}, "", 40, INK);
        mobsGridEntries.push_back(e);
    }
}

void MobsCollected::setMobsCollected(const std::map<std::string, int>& tracker) {
    if (tracker.empty()) {
        if (mobsCollectedGroup) mobsCollectedGroup->setActive(false);
        if (noMobsCollectedGroup) noMobsCollectedGroup->setActive(true);
        return;
    }
    if (mobsCollectedGroup) mobsCollectedGroup->setActive(true);
    if (noMobsCollectedGroup) noMobsCollectedGroup->setActive(false);
    size_t i = 0;
    for (const auto& [kind, count] : tracker) {
        if (i >= mobsGridEntries.size()) break;
        std::string icon = Archives::enemiesIcons.iconFor(kind);
        if (icon.empty()) continue;
        mobsGridEntries[i++].setEntry(count, icon);
    }
    // The shown entries sit centred in the row.
    for (size_t k = 0; k < i; ++k)
        mobsGridEntries[k].node->transform().position = {(static_cast<float>(k) - static_cast<float>(i - 1) * 0.5f) * 120.0f, 0};
    for (; i < mobsGridEntries.size(); ++i)
        if (mobsGridEntries[i].node) mobsGridEntries[i].node->setActive(false);
}

// ---------------------------------------------------------------------------------------------

void LevelCompleteModalScreen::build() {
    ui::panel(*content_, {900, 1000}, ui::Palette::PANEL, 60.0f, 1);
    ui::localisedLabel(*content_, "title", {0, -400}, "level_complete", 88, GOLD);
    ui::localisedLabel(*content_, "score caption", {0, -270}, "score", 40, MUTED);
    scoreText = &ui::label(*content_, "score", {0, -200}, "0", 84, INK);
    ui::localisedLabel(*content_, "bonus caption", {0, -100}, "bonus", 40, MUTED);
    bonusScoreText = &ui::label(*content_, "bonus", {0, -40}, "0", 64, GOLD);
    mobs.build(*content_, 110);
    nextButton = &ui::button(*content_, "next", {0, 360}, {600, 150}, "next");
    nextButton->onClick.add([this] { onNext(); });
}

void LevelCompleteModalScreen::onActivated() {
    onShow();
    if (GameController::instance && scoreText) scoreText->text = engine::formatNumberN0(GameController::instance->currentScore);
    if (scheduled_) return;
    // The screen advances by itself after six seconds, unless Next came first.
    scheduled_ = true;
    node().scene().routines().after(AUTO_NEXT_DELAY, [this] { onNext(); }, lifetime());
}

void LevelCompleteModalScreen::setBonusScore(int bonus) {
    if (bonusScoreText) bonusScoreText->text = std::to_string(bonus);
}

void LevelCompleteModalScreen::onNext() {
    if (nextDone_) return;
    nextDone_ = true;
    if (nextButton) nextButton->interactable = false;
    playClose("LevelCompleteModalDisappear");
    if (saveProgress) saveProgress();
    LevelLoadingInfoCache::setNextLevel();
}

void LevelCompleteModalScreen::disappearAnimationComplete() {
    if (GameController::instance) GameController::instance->moveToNextLevel();
}

// ---------------------------------------------------------------------------------------------

void EpisodeCompleteModalScreen::build() {
    ui::panel(*content_, {900, 1080}, ui::Palette::PANEL, 60.0f, 1);
    ui::localisedLabel(*content_, "title", {0, -440}, "episode_complete", 84, GOLD);
    ui::localisedLabel(*content_, "bonus caption", {0, -300}, "bonus", 40, MUTED);
    episodeScoreText = &ui::label(*content_, "score", {0, -230}, "0", 84, INK);
    unlockedTierText = &ui::label(*content_, "unlocked", {0, -120}, "", 52, GOLD);
    mobs.build(*content_, 40);
    ui::button(*content_, "next", {0, 280}, {600, 150}, "next").onClick.add([this] { onNextEpisode(); });
    ui::button(*content_, "menu", {0, 440}, {600, 120}, "quit", ui::Palette::BUTTON_QUIET, 52).onClick.add([this] { onMainMenu(); });
}

void EpisodeCompleteModalScreen::onActivated() {
    onShow();
    isLastEpisode_ = EpisodesManager::instance && EpisodesManager::instance->isOnLastEpisode();
    isLastTier_ = LevelLoadingInfoCache::currentTier == TierLevel::Tier3;
    refreshUnlockText();
    UserSaveData::markEpisodeCompleted(LevelLoadingInfoCache::episodeIndexToLoad, LevelLoadingInfoCache::currentTier);
}

void EpisodeCompleteModalScreen::refreshUnlockText() {
    if (!unlockedTierText) return;
    bool show = isLastEpisode_ && !isLastTier_ &&
                !UserSaveData::isEpisodeCompleted(LevelLoadingInfoCache::episodeIndexToLoad, LevelLoadingInfoCache::currentTier);
    unlockedTierText->node().setActive(show);
    if (show) {
        int next = tierNumber(LevelLoadingInfoCache::currentTier) + 1;
        ui::setText(*unlockedTierText, [next] { return ui::tr("unlocked_tier " + std::to_string(next)); });
    }
}

void EpisodeCompleteModalScreen::setEpisodeScore(int score) {
    if (episodeScoreText) episodeScoreText->text = std::to_string(score);
}

void EpisodeCompleteModalScreen::onNextEpisode() {
    playClose("EpisodeCompleteModalDisappear");
    LevelLoadingInfoCache::cachedLivesAmount = 3;
    if (!isLastEpisode_) LevelLoadingInfoCache::setNextLevel();
    else if (!isLastTier_) LevelLoadingInfoCache::restartFromNextTier();
}

void EpisodeCompleteModalScreen::onMainMenu() {
    LevelLoadingInfoCache::cachedLivesAmount = 3;
    if (GameController::instance) GameController::instance->quitToMainMenu();
}

void EpisodeCompleteModalScreen::disappearAnimationComplete() {
    AnalyticsCache::refreshEpisodesVariables();
    if (!GameController::instance) return;
    if (isLastEpisode_ && isLastTier_) GameController::instance->quitToMainMenu();
    else GameController::instance->moveToNextLevel();
}

// ---------------------------------------------------------------------------------------------

void ModalScreensController::awake() {
    instance = this;
    auto make = [this](const char* name, auto* tag) {
        using Screen = std::remove_pointer_t<decltype(tag)>;
        engine::Node& n = node().createChild(name);
        Screen& s = n.addComponent<Screen>();
        n.setActive(false);
        s.arm();
        return &s;
    };
    getReadyBannerScreen = make("get ready", static_cast<GetReadyBanner*>(nullptr));
    bossGetReadyBannerScreen = make("boss get ready", static_cast<GetReadyBanner*>(nullptr));
    pauseModalScreen = make("pause", static_cast<PauseModalScreen*>(nullptr));
    continueModalScreen = make("continue", static_cast<ContinueModalScreen*>(nullptr));
    levelCompleteModalScreen = make("level complete", static_cast<LevelCompleteModalScreen*>(nullptr));
    episodeCompleteModalScreen = make("episode complete", static_cast<EpisodeCompleteModalScreen*>(nullptr));
}

void ModalScreensController::update() {
    // A focus loss over another screen (a summary, the continue offer) leaves that screen: the game
    // is already held there.
    if (!engine::Input::current().focusLost()) return;
    if (currentScreen_ && currentScreen_->isShown()) return;
    showPauseScreen("focus");
}

void ModalScreensController::onDestroy() {
    if (instance == this) instance = nullptr;
}

void ModalScreensController::hideCurrent() {
    if (currentScreen_) currentScreen_->node().setActive(false);
}

void ModalScreensController::present(ModalScreen& s) {
    s.node().setActive(true);
    currentScreen_ = &s;
    s.onShow();
}

void ModalScreensController::showGetReadyScreen(float goalFillRate, bool isBoss) {
    if (isBoss) {
        getReadyBannerScreen->node().setActive(false);
        bossGetReadyBannerScreen->node().setActive(true);
        bossGetReadyBannerScreen->setBossText();
    } else {
        getReadyBannerScreen->node().setActive(true);
        bossGetReadyBannerScreen->node().setActive(false);
        getReadyBannerScreen->setGoalFillRate(goalFillRate);
    }
}

void ModalScreensController::showPauseScreen(const char* reason) {
    GameController* gc = GameController::instance;
    if (!gc || !gc->gameAreaManager || !gc->gameAreaManager->inputEnabled) return;
    hideCurrent();
    gc->stopGameplay();
    // Nobody is listening to a game in the background: its music waits for the player's return.
    if (std::string_view(reason) == "focus")
        if (engine::App* app = engine::App::current()) app->sound().pauseMusic();
    engine::Trace::emit("paused", {{"reason", reason}});
    pauseModalScreen->node().setActive(true);
    currentScreen_ = pauseModalScreen;
}

void ModalScreensController::showContinueScreen() {
    hideCurrent();
    present(*continueModalScreen);
}

void ModalScreensController::showLevelCompleteScreen(int bonusScore, const std::map<std::string, int>& enemiesTracker) {
    hideCurrent();
    levelCompleteModalScreen->node().setActive(true);
    levelCompleteModalScreen->setBonusScore(bonusScore);
    levelCompleteModalScreen->setMobsCollected(enemiesTracker);
    currentScreen_ = levelCompleteModalScreen;
}

void ModalScreensController::showEpisodeCompleteScreen(int episodeScore, const std::map<std::string, int>& enemiesTracker) {
    hideCurrent();
    episodeCompleteModalScreen->node().setActive(true);
    episodeCompleteModalScreen->setEpisodeScore(episodeScore);
    episodeCompleteModalScreen->setMobsCollected(enemiesTracker);
    currentScreen_ = episodeCompleteModalScreen;
}

void ModalScreensController::hideAllModalScreens() {
    for (ModalScreen* s : std::initializer_list<ModalScreen*>{pauseModalScreen, continueModalScreen, levelCompleteModalScreen,
                                                              episodeCompleteModalScreen})
        if (s) s->node().setActive(false);
    currentScreen_ = nullptr;
}

void ModalScreensController::hideModalScreen(ModalScreen& s) { s.node().setActive(false); }

} // namespace plonk
