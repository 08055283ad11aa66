/*
 * Lets the player spend coins on four upgrades and keeps the rows in step with the current levels
 * and balance. build lays out the rows and wires each buy button to buy(kind); onActivated then
 * hands each row its price prefix and level, without which it has no indicators to fill. A press
 * goes through Upgrades::buy, whose result decides between redrawing every row, leaving for the
 * coin shop, or showing a message that onUpdate hides again. Levels and prices are read from
 * Upgrades at each redraw and the balance from coinsHeld, so no row stores them.
 */
#include "screens/menu/UpgradeScreenMenuController.h"

#include "engine/FocusScope.h"
#include "engine/FrameClock.h"
#include "progress/CurrencyManager.h"
#include "progress/UserSaveData.h"
#include "screens/UiBuild.h"
#include "screens/menu/MainMenuController.h"
#include "screens/menu/MenuLook.h"

namespace plonk {

using namespace menu_look;

namespace {
/// Seconds the "not enough coins" line stays.
constexpr float MESSAGE_SECONDS = 2.5f;

// Falls back to the save data when there is no currency manager, so the balance and the price
// colours still work.
int coinsHeld() { return CurrencyManager::instance ? CurrencyManager::instance->getSoftCurrencyAmount() : UserSaveData::getCointAmount(); }
} // namespace

// Only lays the parts out: the cost and description are empty and the indicators unfilled until
// initialise runs.
void UpgradeRowController::buildRow(UpgradeKind upgrade, const std::string& icon, const std::string& nameKey) {
    kind = upgrade;
    engine::Node& n = node();
    ui::panel(n, {900, 290}, CARD, 44.0f, 0);
    engine::Node& iconPlate = n.createChild("icon plate");
    iconPlate.transform().position = {-340, 0};
    ui::panel(iconPlate, {176, 176}, {0.27f, 0.23f, 0.42f, 1.0f}, 40.0f, 1);
    ui::image(n, "icon", {-340, 0}, icon, {150, 150}, 2);
    ui::localisedLabel(n, "name", {-230, -92}, nameKey, 50, GOLD).align = engine::TextRenderer::Align::Left;
    levelIndicatorsGroup = &n.createChild("levels");
    levelIndicatorsGroup->transform().position = {-210, -18};
    // The bound is inclusive because level 0 has an indicator of its own. They stand 60 apart, so
    // indicator 3 is at 180 in the group, which is -30 in the row.
    for (int i = 0; i <= Upgrades::MAX_LEVEL; ++i)
        ui::image(*levelIndicatorsGroup, "level" + std::to_string(i), {static_cast<float>(i) * 60.0f, 0}, unfilledSprite, {50, 50}, 2);
    descriptionText = &ui::label(n, "description", {-230, 70}, "", 36, INK, engine::TextRenderer::Align::Left);
    descriptionText->maxWidth = 390;

    engine::Node& price = n.createChild("price");
    price.transform().position = {300, -72};
    coinsIcon = &ui::image(price, "coin", {-70, 0}, "Art/HUD/Coin.svg", {56, 56}, 2).node();
    costText = &ui::label(price, "cost", {-30, 2}, "", 50, INK, engine::TextRenderer::Align::Left);
    buyButton = &ui::button(n, "buy", {300, 58}, {250, 124}, "buy", ui::Palette::BUTTON, 52);
    maxIndicator = &n.createChild("max");
    maxIndicator->transform().position = {300, 0};
    ui::panel(*maxIndicator, {250, 124}, {0.27f, 0.23f, 0.42f, 1.0f}, 40.0f, 1);
    ui::localisedLabel(*maxIndicator, "label", {0, 0}, "max_level", 44, GOLD).maxWidth = 230;
    maxIndicator->setActive(false);
}

void UpgradeRowController::initialise(const std::string& baseItemId, int currentLevel) {
    itemId = baseItemId;
    // initialise runs on every activation; without the clear the same images would be listed
    // again, and the top level, derived from the list's size, would move up.
    levelsIndicators.clear();
    if (levelIndicatorsGroup)
        for (const auto& child : levelIndicatorsGroup->children())
            if (auto* image = child->getComponent<engine::ImageRenderer>()) levelsIndicators.push_back(image);
    // Taken from the description because the cost text may still be red from an earlier update,
    // which would then become the default.
    if (descriptionText) defaultCostColor = descriptionText->color;
    updateLevelIndicators(currentLevel);
}

void UpgradeRowController::updateLevelIndicators(int currentLevel) {
    for (size_t i = 0; i < levelsIndicators.size(); ++i)
        levelsIndicators[i]->image = static_cast<int>(i) <= currentLevel ? filledSprite : unfilledSprite;
    // The indicator count sets the top level: six of them mean levels 0 to 5, so level 5 is the
    // top. The cast comes before the subtraction, so an empty list gives -1 instead of a wrapped
    // unsigned value.
    bool top = currentLevel >= static_cast<int>(levelsIndicators.size()) - 1;
    costText->node().setActive(!top);
    coinsIcon->setActive(!top);
    buyButton->node().setActive(!top);
    maxIndicator->setActive(top);
    descriptionText->node().setActive(!top);
    if (top) return;
    std::optional<int> price = Upgrades::nextPrice(kind);
    int cost = price.value_or(0);
    costText->text = std::to_string(cost);
    // Holding exactly the price is enough: with a cost of 100, 100 coins keep the default colour
    // and 99 turn it red.
    costText->color = coinsHeld() >= cost ? defaultCostColor : RED;
    // The text follows the level already reached: prefix "Player_upgrade_" at level 2 gives
    // "Player_upgrade_desc2".
    std::string key = itemId + "desc" + std::to_string(currentLevel);
    ui::setText(*descriptionText, [key] { return ui::tr(key); });
}

void UpgradeScreenMenuController::build() {
    backdropImage_->image = "Art/Menu/Backdrop0.svg";
    backButton(*content_).onClick.add([this] { onBack(); });
    screenTitle(*content_, "upgrades").maxWidth = 500;
    engine::Node& plate = content_->createChild("coins plate");
    plate.transform().position = at(880, 110);
    ui::panel(plate, {300, 104}, PLATE, 52.0f, 0);
    ui::image(*content_, "coin", at(775, 110), "Art/HUD/Coin.svg", {72, 72}, 2);
    coinsLabel = &ui::label(*content_, "coins", at(830, 112), "0", 56, INK, engine::TextRenderer::Align::Left);

    struct RowSpec {
        UpgradeKind kind;
        const char* name;
        const char* icon;
        const char* key;
        float y;
        UpgradeRowController** slot;
    } rows[] = {
        {UpgradeKind::Player, "runner", "Art/Menu/UpgradeHero.svg", "upgrade_player", 430, &playerRow},
        {UpgradeKind::FreeStyleSwipe, "free draw", "Art/Menu/UpgradeFreeStyle.svg", "upgrade_freestyle", 750, &freeSwipeRow},
        {UpgradeKind::Invulnerability, "shield", "Art/Menu/UpgradeShield.svg", "upgrade_shield", 1070, &invulnerabilityRow},
        {UpgradeKind::SlowdownEnemies, "freeze", "Art/Menu/UpgradeFreeze.svg", "upgrade_freeze", 1390, &slowDownRow},
    };
    for (const RowSpec& r : rows) {
        engine::Node& n = content_->createChild(r.name);
        n.transform().position = at(540, r.y);
        UpgradeRowController& row = n.addComponent<UpgradeRowController>();
        row.buildRow(r.kind, r.icon, r.key);
        // The handler runs after build has returned and the local table is gone, so it captures a
        // copy of the kind and not the row spec.
        UpgradeKind kind = r.kind;
        row.buyButton->onClick.add([this, kind] { buy(kind); });
        *r.slot = &row;
    }
    notEnoughCoins = &content_->createChild("not enough coins");
    notEnoughCoins->transform().position = at(540, 1640);
    ui::panel(*notEnoughCoins, {860, 110}, PLATE, 55.0f, 1);
    ui::localisedLabel(*notEnoughCoins, "label", {0, 0}, "not_enough_coins", 46, INK).maxWidth = 820;
    notEnoughCoins->setActive(false);
    // Has to come after the loop, which fills playerRow through its slot. The screen's node must
    // already carry a FocusScope.
    node().getComponent<engine::FocusScope>()->setFirstFocus(*playerRow->buyButton);
}

void UpgradeScreenMenuController::onActivated() {
    for (UpgradeRowController* r : {playerRow, freeSwipeRow, invulnerabilityRow, slowDownRow})
        r->initialise(Upgrades::info(r->kind).pricePrefix, Upgrades::level(r->kind));
    notEnoughCoins->setActive(false);
    updateSoftCurrencyLabel();
}

void UpgradeScreenMenuController::updateAllRows() {
    // Every row is refreshed, not just the bought one, because the lower balance can turn the
    // other prices red.
    for (UpgradeRowController* r : {freeSwipeRow, invulnerabilityRow, playerRow, slowDownRow}) r->updateLevelIndicators(Upgrades::level(r->kind));
    updateSoftCurrencyLabel();
}

void UpgradeScreenMenuController::updateSoftCurrencyLabel() { coinsLabel->text = std::to_string(coinsHeld()); }

void UpgradeScreenMenuController::buy(UpgradeKind kind) {
    switch (Upgrades::buy(kind)) {
    case UpgradeResult::Bought:
        updateAllRows();
        break;
    case UpgradeResult::NotEnoughCoins: {
        MainMenuController* m = menu();
        if (m && m->coinPurchaseScreen) {
            m->goToPurchaseScreen();
        } else {
            // Without a coin shop to send the player to, the screen says why nothing happened.
            notEnoughCoins->setActive(true);
            // Another unpaid press starts the full time again; it does not add to what is left.
            messageTime_ = MESSAGE_SECONDS;
        }
        break;
    }
    case UpgradeResult::AtMaxLevel: break;
    }
}

void UpgradeScreenMenuController::onUpdate() {
    if (messageTime_ <= 0.0f) return;
    // Unscaled time lets the message run out in real seconds even while game time is slowed or
    // stopped.
    messageTime_ -= engine::FrameClock::current().unscaledDeltaTime();
    if (messageTime_ <= 0.0f) notEnoughCoins->setActive(false);
}

void UpgradeScreenMenuController::onBack() {
    if (MainMenuController* m = menu()) m->goToMainScreen();
}

} // namespace plonk
