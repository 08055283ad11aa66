// The continue offer after the last life is lost: continue for coins, or give up and leave the level.
#pragma once

#include <functional>
#include <string>

#include "engine/Drawables.h"
#include "engine/Widgets.h"
#include "screens/ModalScreen.h"

namespace plonk {

/// Shows the price of continuing (the item's base cost times the continues so far) and, once its
/// closing animation has ended, pays in coins ("Continue" sink) and restores the lives, says so in
/// the message box and offers again when the coins do not suffice, or ends the game and goes to
/// the menu.
class ContinueModalScreen : public ModalScreen {
public:
    static constexpr const char* CONTINUE_ITEM_ID = "continue";
    engine::TextRenderer* continueCostText = nullptr;
    engine::Button* watchAdButton = nullptr;
    bool yesPressed = false;
    bool watchAdPressed = false;
    int continueBaseCost = 25;
    int continueCost = 25;
    int continueCount = 1;

    /// Spends coins (returns false when they do not suffice); left empty, the running game's
    /// CurrencyManager pays.
    std::function<bool(int cost, const std::string& sink, const std::string& misc)> trySpendingSoftCurrency;
    /// The coins held; left empty, the CurrencyManager's.
    std::function<int()> softCurrency;

    const char* screenName() const override { return "Continue"; }
    void onShow() override;
    void onYes();
    void onNo();
    void disappearAnimationComplete() override;
protected:
    void build() override;
private:
    void continueLevel();
};

} // namespace plonk
