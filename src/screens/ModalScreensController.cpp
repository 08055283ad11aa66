// Building the level's modal screens, opening them and keeping which one is current.
#include "screens/ModalScreensController.h"


#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Trace.h"
#include "playfield/LevelContext.h"
#include "level/GameController.h"
#include "playfield/GameAreaManager.h"
#include "progress/BoostersManager.h"
#include "screens/BuyBoosterModalScreen.h"
#include "screens/ContinueModalScreen.h"
#include "screens/EpisodeCompleteModalScreen.h"
#include "screens/GenericMessageModalScreen.h"
#include "screens/GetReadyBanner.h"
#include "screens/LevelCompleteModalScreen.h"
#include "screens/PauseModalScreen.h"

namespace plonk {

// Creates the screens in one pass. Code that uses the screen pointers without a null test, such as
// the show methods, relies on this having run.
void ModalScreensController::awake() {
    instance = this;
    // The tag argument only carries the screen's type into the lambda; it is a null pointer and is
    // never dereferenced.
    auto make = [this](const char* name, auto* tag) {
        using Screen = std::remove_pointer_t<decltype(tag)>;
        engine::Node& n = node().createChild(name);
        Screen& s = n.addComponent<Screen>();
        // Hiding comes before arming, so neither the activation during construction nor this
        // deactivation counts as a showing or a closing.
        n.setActive(false);
        s.arm();
        // May still be null here; attach() hands the level to the screens again once it is known.
        s.setGame(game_);
        return &s;
    };
    getReadyBannerScreen = make("get ready", static_cast<GetReadyBanner*>(nullptr));
    bossGetReadyBannerScreen = make("boss get ready", static_cast<GetReadyBanner*>(nullptr));
    pauseModalScreen = make("pause", static_cast<PauseModalScreen*>(nullptr));
    continueModalScreen = make("continue", static_cast<ContinueModalScreen*>(nullptr));
    levelCompleteModalScreen = make("level complete", static_cast<LevelCompleteModalScreen*>(nullptr));
    episodeCompleteModalScreen = make("episode complete", static_cast<EpisodeCompleteModalScreen*>(nullptr));
    buyBoosterModalScreen = make("buy booster", static_cast<BuyBoosterModalScreen*>(nullptr));
    genericMessageModalScreen = make("message", static_cast<GenericMessageModalScreen*>(nullptr));
}

// The banners never become currentScreen_, so they neither switch on quiet drawing nor keep a
// focus loss from asking for the pause screen.
void ModalScreensController::update() {
    // Over a pause screen, the continue offer or a summary the level stands still: the app may draw
    // what still moves behind them at a low rate.
    if (engine::App* app = engine::App::current()) app->setQuietDrawing(isScreenShown());
    // A focus loss over another screen (a summary, the continue offer) leaves that screen: the game
    // is already held there.
    if (!engine::Input::current().focusLost()) return;
    // Asks isShown() as well, because currentScreen_ can still point at a screen that has since
    // been hidden.
    if (currentScreen_ && currentScreen_->isShown()) return;
    showPauseScreen("focus");
}

// Only the registered controller cleans up. If another one has taken over instance in its awake(),
// that one's registration and booster callback must survive this destruction.
void ModalScreensController::onDestroy() {
    if (instance != this) return;
    instance = nullptr;
    // The boosters outlive the level: they must not open a screen that is gone.
    if (BoostersManager::instance) BoostersManager::instance->openBuyBoosterScreen = nullptr;
}

// Leaves currentScreen_ pointing at the hidden screen; the show methods that call this set the new
// one afterwards.
void ModalScreensController::hideCurrent() {
    if (currentScreen_) currentScreen_->node().setActive(false);
}

// Activation runs onActivated first, and onShow follows explicitly because the base onActivated
// does nothing. currentScreen_ is set in between, so code run from onShow already sees s as
// current.
void ModalScreensController::present(ModalScreen& s) {
    s.node().setActive(true);
    currentScreen_ = &s;
    s.onShow();
}

// Activating a banner starts its clip through onActivated, and the other banner is switched off so
// that the two never overlap. The fill rate is used only for the normal banner.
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

// Links both directions: the game gets its controller and the screens get their game. The null
// tests let this run before awake(), in which case make passes game_ on to each new screen.
void ModalScreensController::attach(GameController& game) {
    game_ = &game;
    game.modalScreensController = this;
    for (ModalScreen* s : std::initializer_list<ModalScreen*>{pauseModalScreen, continueModalScreen, levelCompleteModalScreen,
                                                              episodeCompleteModalScreen, getReadyBannerScreen, bossGetReadyBannerScreen,
                                                              buyBoosterModalScreen, genericMessageModalScreen})
        if (s) s->setGame(&game);
    if (BoostersManager::instance)
        BoostersManager::instance->openBuyBoosterScreen = [this](BoosterType type) {
            // The booster is looked up when the offer is requested, not when the callback is
            // stored; if the manager or the booster is absent, no offer opens.
            if (Booster* b = BoostersManager::instance ? BoostersManager::instance->getBooster(type) : nullptr) showBuyBoosterScreen(*b);
        };
}

// Reports a missing level and still returns null, which showPauseScreen tests for.
GameController* ModalScreensController::game() const {
    if (!game_) reportWiringFault("the modal screens belong to no level");
    return game_;
}

// The reason is compared through string_view because == on two const char pointers would compare
// addresses, not text. Only "focus" holds the music; a pause by button or back key leaves it
// playing.
void ModalScreensController::showPauseScreen(const char* reason) {
    GameController* gc = game();
    // A request is dropped while the play field takes no input, so a pause cannot open at such a
    // moment, not even for a focus loss.
    if (!gc || !gc->gameAreaManager || !gc->gameAreaManager->inputEnabled) return;
    hideCurrent();
    // Play stops before the screen is activated; PauseModalScreen resumes, restarts or quits once
    // its closing animation has ended.
    gc->stopGameplay();
    // Nobody is listening to a game in the background: its music waits for the player's return.
    if (std::string_view(reason) == "focus")
        if (engine::App* app = engine::App::current()) app->sound().pauseMusic();
    engine::Trace::emit("paused", {{"reason", reason}});
    // No present() here: the pause screen's onActivated already calls onShow, and a second call
    // would start "Appear" again.
    pauseModalScreen->node().setActive(true);
    currentScreen_ = pauseModalScreen;
}

void ModalScreensController::showContinueScreen() {
    // Hiding first puts the old screen's closing before the new one's opening in the trace.
    hideCurrent();
    present(*continueModalScreen);
}

// Activation comes first and runs the summary's onActivated, which writes the score and starts the
// automatic advance. The bonus and the caught enemies are filled in straight after, within the
// same call.
void ModalScreensController::showLevelCompleteScreen(int bonusScore, const std::map<std::string, int>& enemiesTracker) {
    hideCurrent();
    levelCompleteModalScreen->node().setActive(true);
    levelCompleteModalScreen->setBonusScore(bonusScore);
    levelCompleteModalScreen->setMobsCollected(enemiesTracker);
    currentScreen_ = levelCompleteModalScreen;
}

// Follows the order of the level summary: hide the old screen, activate, fill in the figures, then
// make it current.
void ModalScreensController::showEpisodeCompleteScreen(int episodeScore, const std::map<std::string, int>& enemiesTracker) {
    hideCurrent();
    episodeCompleteModalScreen->node().setActive(true);
    episodeCompleteModalScreen->setEpisodeScore(episodeScore);
    episodeCompleteModalScreen->setMobsCollected(enemiesTracker);
    currentScreen_ = episodeCompleteModalScreen;
}

// The booster is set before present(), so it is already in place when onActivated and onShow run.
void ModalScreensController::showBuyBoosterScreen(Booster& b) {
    hideCurrent();
    buyBoosterModalScreen->setBooster(b);
    present(*buyBoosterModalScreen);
}

void ModalScreensController::showGenericMessageModalScreen(const std::string& messageKey, std::function<void()> onOkPressed,
                                                           bool shouldStop, bool shouldHidePreviousModal) {
    // When not asked to hide, the previous screen stays active, but current() and isScreenShown()
    // answer for the message box from here on.
    if (shouldHidePreviousModal) hideCurrent();
    genericMessageModalScreen->node().setActive(true);
    // The callback is moved into the box, so onOkPressed must not be used after this line.
    genericMessageModalScreen->setup(messageKey, std::move(onOkPressed), shouldStop);
    currentScreen_ = genericMessageModalScreen;
    genericMessageModalScreen->onShow();
}

// Closes without playing any closing clip, so playClose is not involved and no screen's closing
// action is started from here. The get-ready banners are left out of the list and hide themselves
// when their clip ends.
void ModalScreensController::hideAllModalScreens() {
    for (ModalScreen* s : std::initializer_list<ModalScreen*>{pauseModalScreen, continueModalScreen, levelCompleteModalScreen,
                                                              episodeCompleteModalScreen, buyBoosterModalScreen, genericMessageModalScreen})
        if (s) s->node().setActive(false);
    // Cleared because none of the listed screens is open any more; isScreenShown() then returns
    // false.
    currentScreen_ = nullptr;
}

// Does not clear currentScreen_. isScreenShown() still turns false, since deactivation resets the
// screen's shown state.
void ModalScreensController::hideModalScreen(ModalScreen& s) { s.node().setActive(false); }

} // namespace plonk
