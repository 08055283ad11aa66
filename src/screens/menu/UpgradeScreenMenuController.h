// The upgrade screen: one row per upgrade (the runner and the three boosters) with its level
// indicators, the next level's price (red when it cannot be paid) and description, or its top
// state; a press buys one level.
#pragma once

#include <string>
#include <vector>

#include "engine/Drawables.h"
#include "engine/Widgets.h"
#include "progress/Upgrades.h"
#include "screens/menu/MenuScreen.h"

namespace plonk {

class UpgradeRowController : public engine::Component {
public:
    std::string filledSprite = "Art/Menu/PipOn.svg";
    std::string unfilledSprite = "Art/Menu/PipOff.svg";
    engine::TextRenderer* costText = nullptr;
    engine::TextRenderer* descriptionText = nullptr;
    engine::Node* coinsIcon = nullptr;
    engine::Button* buyButton = nullptr;
    engine::Node* maxIndicator = nullptr;
    engine::Node* levelIndicatorsGroup = nullptr;
    std::vector<engine::ImageRenderer*> levelsIndicators;
    /// The row's price prefix ("Player_upgrade_").
    std::string itemId;
    UpgradeKind kind = UpgradeKind::Player;
    engine::Color32 defaultCostColor{255, 250, 240, 255};

    /// Builds the row's parts under its node: icon, name, indicators, description, price and buy.
    void buildRow(UpgradeKind upgrade, const std::string& icon, const std::string& nameKey);
    void initialise(const std::string& baseItemId, int currentLevel);
    void updateLevelIndicators(int currentLevel);
};

class UpgradeScreenMenuController : public MenuScreen {
public:
    using MenuScreen::MenuScreen;
    const char* screenName() const override { return "Upgrades"; }

    UpgradeRowController* playerRow = nullptr;
    UpgradeRowController* freeSwipeRow = nullptr;
    UpgradeRowController* invulnerabilityRow = nullptr;
    UpgradeRowController* slowDownRow = nullptr;
    engine::TextRenderer* coinsLabel = nullptr;
    /// "Not enough coins", shown for a while after a press that could not be paid.
    engine::Node* notEnoughCoins = nullptr;

    void playerUpgradeLevel() { buy(UpgradeKind::Player); }
    void freeSwipeUpgradeLevel() { buy(UpgradeKind::FreeStyleSwipe); }
    void invulnerabilityUpgradeLevel() { buy(UpgradeKind::Invulnerability); }
    void slowDownUpgradeLevel() { buy(UpgradeKind::SlowdownEnemies); }
    void updateAllRows();
    void updateSoftCurrencyLabel();

protected:
    void build() override;
    void onActivated() override;
    void onUpdate() override;
    void onBack() override;

private:
    void buy(UpgradeKind kind);
    float messageTime_ = 0.0f;
};

} // namespace plonk
