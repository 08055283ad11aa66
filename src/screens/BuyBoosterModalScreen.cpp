/*
 * Offers one pack of a booster for coins and carries out the purchase after the panel has closed.
 * build makes the widgets, setBooster fills them and looks up the pack, and the two answers just
 * record yesPressed and start the closing animation. disappearAnimationComplete then acts on that
 * answer, so currentBooster and itemData must stay as offered until it has run. Once it has a
 * game, its paths lead back to play: directly, after a message, or with the booster started.
 */
#include "screens/BuyBoosterModalScreen.h"

#include "data/SystemDataManager.h"
#include "engine/FocusScope.h"
#include "engine/Trace.h"
#include "level/GameController.h"
#include "playfield/LevelContext.h"
#include "progress/BoostersManager.h"
#include "progress/CurrencyManager.h"
#include "progress/UserSaveData.h"
#include "screens/BoosterIntro.h"
#include "screens/GameUIManager.h"
#include "screens/ModalScreenColours.h"
#include "screens/ModalScreensController.h"
#include "screens/UiBuild.h"

namespace plonk {

using namespace modal_colours;

void BuyBoosterModalScreen::build() {
    ui::panel(*content_, {900, 1040}, ui::Palette::PANEL, 60.0f, 1);
    engine::Node& halo = content_->createChild("halo");
    halo.transform().position = {0, -290};
    ui::panel(halo, {290, 290}, {1, 1, 1, 0.12f}, 140.0f, 2);
    boosterImage = &ui::image(*content_, "booster", {0, -290}, "", {240, 240}, 3);
    engine::Node& badge = content_->createChild("amount badge");
    badge.transform().position = {150, -190};
    ui::panel(badge, {130, 84}, ui::Palette::BUTTON, 42.0f, 4);
    boosterAmountText = &ui::label(*content_, "amount", {150, -190}, "x3", 56, ui::Palette::BUTTON_LABEL.toColor32(),
                                   engine::TextRenderer::Align::Centre, 5);
    boosterNameText = &ui::label(*content_, "name", {0, -90}, std::string(), 76, GOLD);
    ui::localisedLabel(*content_, "question", {0, 0}, "buy_booster_question", 50, INK);

    yesButton = &ui::button(*content_, "yes", {0, 190}, {700, 150}, "");
    ui::image(yesButton->node(), "coin", {-120, 0}, "Art/HUD/Coin.svg", {72, 72}, 4);
    costText = &ui::label(yesButton->node(), "cost", {20, 0}, "0", 60, ui::Palette::BUTTON_LABEL.toColor32(),
                          engine::TextRenderer::Align::Left, 4);
    yesButton->onClick.add([this] { onYes(); });
    ui::button(*content_, "no", {0, 370}, {700, 130}, "no", ui::Palette::BUTTON_QUIET, 52).onClick.add([this] { onNo(); });
    // The focus scope must already be on this node when build runs, as the result is used without
    // a null check.
    node().getComponent<engine::FocusScope>()->setFirstFocus(*yesButton);
}

void BuyBoosterModalScreen::setBooster(Booster& b) {
    currentBooster = &b;
    // Dropped first, so that without a SystemDataManager the pack of an earlier booster is not
    // offered under this one's name.
    itemData.reset();
    if (SystemDataManager::instance) itemData = SystemDataManager::instance->getItemData(std::string(boosterTypeName(b.id)) + PACK_SUFFIX);
    if (boosterAmountText) boosterAmountText->text = "x" + std::to_string(itemData ? itemData->amount : 0);
    if (costText) costText->text = itemData ? std::to_string(itemData->coinsCost) : "-";
    if (boosterImage) boosterImage->image = b.boosterSprite;
    if (boosterNameText) {
        const char* key = BoosterIntro::titleKey(b.id);
        // The lambda copies the pointer, which stays valid after this method returns because
        // titleKey returns string literals.
        ui::setText(*boosterNameText, [key] { return ui::tr(key); });
    }
    // Without a pack in the items file there is nothing to buy.
    if (yesButton) yesButton->interactable = itemData && itemData->amount > 0;
    // Clears the answer to an earlier offer, so a close that passes through neither button counts
    // as a no.
    yesPressed = false;
}

// Nothing is spent here; the coins are taken in disappearAnimationComplete.
void BuyBoosterModalScreen::onYes() {
    yesPressed = true;
    playClose("Disappear");
}

void BuyBoosterModalScreen::onNo() {
    yesPressed = false;
    playClose("Disappear");
}

void BuyBoosterModalScreen::disappearAnimationComplete() {
    GameController* gc = game();
    if (!gc) return;
    if (!yesPressed || !currentBooster || !itemData) {
        gc->resumeGameFromPause();
        return;
    }
    BoosterType type = currentBooster->id;
    CurrencyManager* coins = CurrencyManager::instance;
    if (!coins) reportWiringFault("the booster offer has no coins to spend");
    // Without a CurrencyManager this gives false and takes the same path as too few coins. Past
    // the check below, coins is therefore known not to be null.
    bool paid = coins && coins->trySpendingSoftCurrency(itemData->coinsCost, "Booster", boosterTypeName(type), std::to_string(itemData->amount), "");
    if (!paid) {
        // The game has no coin shop: the message box says why, and play goes on when it closes.
        if (ModalScreensController* c = ModalScreensController::instance)
            c->showGenericMessageModalScreen("not_enough_coins", [gc] { gc->resumeGameFromPause(); }, false, true);
        else gc->resumeGameFromPause();
        return;
    }
    engine::Trace::emit("booster_bought", {{"type", boosterTypeName(type)}, {"price", itemData->coinsCost}});
    if (GameUIManager::instance) GameUIManager::instance->updateSoftCurrency(coins->getSoftCurrencyAmount());
    // The stock was empty (the offer opens only then); the pack is added to it all the same.
    UserSaveData::setAmountForBooster(type, UserSaveData::getAmountForBooster(type) + itemData->amount);
    // The pack is already in the save data here, so the activation below finds stock: with 0 held
    // and a pack of 3, it starts from 3. The bar is refreshed last, to show the count left after
    // that attempt.
    gc->onGameContinue();
    if (BoostersManager::instance) BoostersManager::instance->tryActivateBooster(type);
    if (GameUIManager::instance) GameUIManager::instance->updateBoostersBar();
}

} // namespace plonk
