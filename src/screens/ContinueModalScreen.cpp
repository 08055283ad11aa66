// The continue offer: its price, and paying, continuing or ending the game.
#include "screens/ContinueModalScreen.h"

#include "data/LevelLoadingInfoCache.h"
#include "data/SystemDataManager.h"
#include "engine/App.h"
#include "level/GameController.h"
#include "playfield/LevelContext.h"
#include "progress/CurrencyManager.h"
#include "progress/ProgressSaver.h"
#include "screens/GameUIManager.h"
#include "screens/ModalScreenColours.h"
#include "screens/ModalScreensController.h"
#include "screens/UiBuild.h"
#include "services/AnalyticsCache.h"

namespace plonk {

using namespace modal_colours;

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

// The price is the item's cost times continueCount: a cost of 25 asks 25 at the first offer and 75
// at the third. Without an items manager or the item, continueBaseCost keeps its last value.
void ContinueModalScreen::onShow() {
    ModalScreen::onShow();
    watchAdPressed = false;
    // Within this class only continueLevel clears this flag, so it stays set while the offer is
    // open and after No.
    LevelLoadingInfoCache::setQuitOnContinueDialog(true);
    if (SystemDataManager::instance)
        if (auto item = SystemDataManager::instance->getItemData(CONTINUE_ITEM_ID)) continueBaseCost = item->coinsCost;
    continueCost = continueBaseCost * continueCount;
    if (continueCostText) continueCostText->text = std::to_string(continueCost);
    // The game shows no rewarded videos: the offer's video button stays disabled.
    if (watchAdButton) watchAdButton->interactable = false;
}

// Nothing is spent here: the choice is noted, and disappearAnimationComplete acts on it once the
// box has closed.
void ContinueModalScreen::onYes() {
    yesPressed = true;
    continueCost = continueBaseCost * continueCount;
    playClose("Disappear");
}

void ContinueModalScreen::onNo() {
    // Set before the close starts, so the index is already 0 when disappearAnimationComplete saves
    // the progress.
    LevelLoadingInfoCache::currentLevelIndex = 0;
    yesPressed = false;
    playClose("Disappear");
}

// Runs after any payment, so the coins pushed to the display are what is left. The lives are
// restored before the game is told to go on.
void ContinueModalScreen::continueLevel() {
    LevelLoadingInfoCache::setQuitOnContinueDialog(false);
    int coins = softCurrency ? softCurrency() : CurrencyManager::instance ? CurrencyManager::instance->getSoftCurrencyAmount() : 0;
    if (GameUIManager::instance) GameUIManager::instance->updateSoftCurrency(coins);
    if (game()) {
        game()->restoreAllLives();
        game()->onGameContinue();
    }
}

// Ends in one of three ways: play goes on, the price was not paid, or the game is over. The last
// two return early, so the analytics count just the continues that took place.
void ContinueModalScreen::disappearAnimationComplete() {
    ModalScreensController* c = ModalScreensController::instance;
    if (watchAdPressed) {
        if (c) c->hideAllModalScreens();
        continueLevel();
    } else if (yesPressed) {
        if (c) c->hideAllModalScreens();
        bool paid = false;
        // The hook comes first, then the CurrencyManager. With neither, paid stays false and the
        // player gets the same message as with too few coins.
        if (trySpendingSoftCurrency) paid = trySpendingSoftCurrency(continueCost, "Continue", std::to_string(continueCount));
        else if (CurrencyManager* coins = CurrencyManager::instance)
            paid = coins->trySpendingSoftCurrency(continueCost, "Continue", std::to_string(continueCount), "", "");
        else reportWiringFault("the continue offer has no coins to spend");
        if (!paid) {
            // The game has no coin shop: the message box says why, then the offer shows again.
            if (c) c->showGenericMessageModalScreen("not_enough_coins", [c] { c->showContinueScreen(); }, false, true);
            // continueCount is untouched, so the repeated offer does not grow dearer.
            return;
        }
        continueLevel();
        // Raised after the spend, which therefore carries the number of the current continue; the
        // next offer costs one base cost more, 50 after 25.
        ++continueCount;
    } else {
        if (game()) game()->onGameOver();
        ProgressSaver::saveProgress(SaveReason::GAME_OVER);
        if (c) c->hideAllModalScreens();
        if (engine::App* app = engine::App::current()) {
            app->sound().stopMusic();
            app->scenes().loadScene("MainMenu");
        }
        return;
    }
    ++AnalyticsCache::level.continues;
    ++AnalyticsCache::episode.continues;
}

} // namespace plonk
