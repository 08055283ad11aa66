/*
 * Owns the main menu's screens and the coin counter and decides which screen shows. awake() builds
 * the screens hidden, and start() shows the first one directly. Later requests go through
 * switchScreen(), which only notes the target in pending_; lateUpdate() then hands it to
 * applySwitch(), the one place where the active and previous screens change. Games start from here
 * too: the level is described in LevelLoadingInfoCache beforehand, and startGameScene() loads the
 * scene.
 */
#include "screens/menu/MainMenuController.h"

#include "data/LevelLoadingInfoCache.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Trace.h"
#include "progress/CurrencyManager.h"
#include "progress/Upgrades.h"
#include "progress/UserSaveData.h"
#include "screens/UiBuild.h"
#include "screens/menu/AndroidQuitScreenController.h"
#include "screens/menu/CreditsScreenController.h"
#include "screens/menu/IntroHandler.h"
#include "screens/menu/LevelSelectMenuController.h"
#include "screens/menu/MenuLook.h"
#include "screens/menu/OptionsMenuController.h"
#include "screens/menu/RateGameScreenController.h"
#include "screens/menu/TitleScreen.h"
#include "screens/menu/UpgradeScreenMenuController.h"
#include "services/PlayServices.h"

namespace plonk {

namespace {
// The new node holds the screen component, and the returned pointer merely refers to it. The node
// is hidden before arm() is called.
template <typename Screen>
Screen* makeScreen(engine::Node& parent, const char* name, MainMenuController* menu) {
    engine::Node& n = parent.createChild(name);
    Screen& s = n.addComponent<Screen>(menu);
    n.setActive(false);
    s.arm();
    return &s;
}
} // namespace

void MainMenuController::awake() {
    instance = this;
    engine::Node& screensNode = node().createChild("screens");
    // The title first: the other screens reach its badges and buttons through the menu.
    mainScreen = makeScreen<TitleScreen>(screensNode, "title", this);
    levelSelectScreen = makeScreen<LevelSelectMenuController>(screensNode, "level select", this);
    settingsScreen = makeScreen<OptionsMenuController>(screensNode, "options", this);
    upgradeScreen = makeScreen<UpgradeScreenMenuController>(screensNode, "upgrades", this);
    creditsScreen = makeScreen<CreditsScreenController>(screensNode, "credits", this);
    androidQuitScreen = makeScreen<AndroidQuitScreenController>(screensNode, "quit", this);
    rateGameScreen = makeScreen<RateGameScreenController>(screensNode, "rate", this);

    // The coin counter over the title and level select.
    hud_ = &node().createChild("coins");
    hud_->transform().position = {0, 0};
    hud_->transform().depth = -50;
    engine::Node& plate = hud_->createChild("plate");
    plate.transform().position = {880, 90};
    ui::panel(plate, {300, 104}, menu_look::PLATE, 52.0f, 0);
    ui::image(*hud_, "icon", {775, 90}, "Art/HUD/Coin.svg", {72, 72}, 2);
    // Left alignment keeps the number clear of the icon as it grows. The "0" stands until start()
    // fills in the real amount.
    coinsLabel = &ui::label(*hud_, "amount", {830, 92}, "0", 56, menu_look::INK, engine::TextRenderer::Align::Left);
    hud_->setActive(false);
}

void MainMenuController::onDestroy() {
    // Another menu may have registered itself in awake() before this one is destroyed; its
    // registration must survive.
    if (instance == this) instance = nullptr;
}

// Leaves out screens that were not created, so callers can use the pointers without a null check.
std::vector<MenuScreen*> MainMenuController::screens() const {
    std::vector<MenuScreen*> out;
    for (MenuScreen* s : {mainScreen, levelSelectScreen, achievementsScreen, settingsScreen, upgradeScreen, creditsScreen,
                          coinPurchaseScreen, androidQuitScreen, rateGameScreen})
        if (s) out.push_back(s);
    return out;
}

void MainMenuController::start() {
    // The intro decides first: coming back from a level it opens level select or, once ever, the
    // rating request.
    MenuScreen* first = intro ? intro->chooseFirstScreen() : nullptr;
    // If a screen was already requested or shown before start(), that one wins and the intro's
    // choice is dropped.
    if (!activeScreen_ && !pending_) {
        for (MenuScreen* s : screens()) s->node().setActive(false);
        // Applied at once, not through pending_, so a screen is up without waiting for
        // lateUpdate().
        applySwitch(first ? first : mainScreen);
        previousScreen_ = nullptr;
    }
    updateSoftCurrencyLabel();
    updateNotificationIcons();
}

void MainMenuController::update() {
    PlayServices* services = PlayServices::current();
    // Checked each frame because the sign-in state can change while the menu is open.
    if (leaderboardButton) leaderboardButton->interactable = services && services->isAuthenticated();
    updateSoftCurrencyLabel();
    if (!engine::Input::current().backPressed()) return;
    if (intro && intro->isPlayingIntro()) {
        intro->skipIntro();
        updateNotificationIcons();
    } else if (activeScreen() == mainScreen && activeScreen_ == mainScreen) {
        // Both tests matter. When another screen's back key has just asked for the title,
        // activeScreen() already names the title but activeScreen_ does not, so the same key press
        // does not go on to open the quit screen.
        goToQuitScreen();
    }
}

void MainMenuController::lateUpdate() {
    if (!pending_) return;
    MenuScreen* next = pending_;
    // Cleared before the switch, so that a request made while the new screen is being activated is
    // kept for the next lateUpdate() instead of being wiped.
    pending_ = nullptr;
    applySwitch(next);
}

// A null target is ignored, which makes the buttons of screens that do not exist harmless. Of
// several requests in one frame the last one counts.
void MainMenuController::switchScreen(MenuScreen* screen) {
    if (!screen) return;
    pending_ = screen;
}

void MainMenuController::applySwitch(MenuScreen* screen) {
    // Without this a repeated request would make the screen its own predecessor, and going back
    // would lead nowhere.
    if (activeScreen_ == screen) return;
    if (activeScreen_) {
        activeScreen_->node().setActive(false);
        previousScreen_ = activeScreen_;
    }
    // Set before the node is activated, so code that runs on activation already finds the new
    // screen as the active one.
    activeScreen_ = screen;
    if (hud_) hud_->setActive(screen == mainScreen || screen == levelSelectScreen);
    screen->node().setActive(true);
}

void MainMenuController::goToMainScreen() {
    switchScreen(mainScreen);
    updateSoftCurrencyLabel();
    updateNotificationIcons();
}

void MainMenuController::goToLevelSelectScreen() { switchScreen(levelSelectScreen); }
void MainMenuController::goToAchievementsScreen() { switchScreen(achievementsScreen); }
void MainMenuController::goToSettingsScreen() { switchScreen(settingsScreen); }
void MainMenuController::goToPurchaseScreen() { switchScreen(coinPurchaseScreen); }
void MainMenuController::goToUpgradeScreen() { switchScreen(upgradeScreen); }
void MainMenuController::goToCreditsScreen() { switchScreen(creditsScreen); }
void MainMenuController::goToRateScreen() { switchScreen(rateGameScreen); }
void MainMenuController::goToQuitScreen() { switchScreen(androidQuitScreen); }

// Only one step is remembered, not a history. After going from title to options and back, options
// is the previous screen, so a second call would return there.
void MainMenuController::backToPreviousScreen() {
    updateSoftCurrencyLabel();
    updateNotificationIcons();
    if (previousScreen_) switchScreen(previousScreen_);
    else goToMainScreen();
}

void MainMenuController::showLeaderboards() {
    // The sign-in is tested again here because the button's state dates from the last update().
    if (PlayServices* s = PlayServices::current(); s && s->isAuthenticated()) s->showLeaderboards();
}

void MainMenuController::showAchievements() {
    if (PlayServices* s = PlayServices::current(); s && s->isAuthenticated()) s->showAchievements();
}

// During the intro a tap does nothing but skip it; it takes another tap to move on.
void MainMenuController::handleTap() {
    if (intro && intro->isPlayingIntro()) {
        intro->skipIntro();
        updateNotificationIcons();
        return;
    }
    if (UserSaveData::getPref(SaveDataIDs::SEEN_TUTORIAL) != 0) {
        goToLevelSelectScreen();
        return;
    }
    // A new player goes straight into the first level; the regular tier, whatever a reset store
    // left in the level cache.
    LevelLoadingInfoCache::episodeIndexToLoad = 1;
    // These are the same fields that level select's startLevel() fills. All of them are reset
    // before startGameScene(), so nothing of an earlier game carries over.
    LevelLoadingInfoCache::currentLevelIndex = 0;
    LevelLoadingInfoCache::cachedScore = 0;
    LevelLoadingInfoCache::cachedLivesAmount = 3;
    LevelLoadingInfoCache::currentTier = TierLevel::Regular;
    LevelLoadingInfoCache::setQuitOnContinueDialog(false);
    if (PlayServices* s = PlayServices::current()) s->reportAchievementProgress("GAME_COUNT");
    engine::Trace::emit("first_game", {});
    startGameScene();
}

void MainMenuController::startGameScene() {
    // The music stops whichever way the scene is loaded. With neither a loadScene function nor a
    // running application, the call has no effect.
    if (engine::App* app = engine::App::current()) app->sound().stopMusic();
    if (loadScene) loadScene(GAME_SCENE);
    else if (engine::App* app = engine::App::current()) app->scenes().loadScene(GAME_SCENE);
}

void MainMenuController::updateSoftCurrencyLabel() {
    if (!coinsLabel) return;
    // Without a currency manager the amount comes straight from the save data.
    int coins = CurrencyManager::instance ? CurrencyManager::instance->getSoftCurrencyAmount() : UserSaveData::getCointAmount();
    coinsLabel->text = std::to_string(coins);
}

// Not refreshed each frame like the coin label, but at start, on returning to a screen and when
// the intro is skipped. The icons may be null, and without services the achievements badge is
// hidden.
void MainMenuController::updateNotificationIcons() {
    PlayServices* services = PlayServices::current();
    // Rewarded videos are not part of the game: there are never free coins to show.
    if (coinNotificationIcon) coinNotificationIcon->setActive(false);
    if (upgradesNotificationIcon) upgradesNotificationIcon->setActive(upgradeCheck());
    if (achievementsNotificationIcon) achievementsNotificationIcon->setActive(services && services->hasAnyAchievementToClaim());
}

bool MainMenuController::upgradeCheck() const { return Upgrades::upgradeCheck(); }

} // namespace plonk
