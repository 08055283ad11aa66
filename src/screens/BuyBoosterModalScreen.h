// The offer of a booster pack when the player uses a booster of which none are left: the pack's
// size and price in coins, Yes (pay, then the booster starts at once) and No (back to play).
#pragma once

#include <optional>

#include "data/ItemData.h"
#include "engine/Drawables.h"
#include "engine/Widgets.h"
#include "screens/ModalScreen.h"

namespace plonk {

class Booster;

/// Opened over a paused level. Once its closing animation has ended: No resumes play; Yes spends
/// the pack's price ("Booster" sink), adds the pack to the stock and starts the booster, or, when
/// the coins do not suffice, says so in the message box and resumes play when it closes.
class BuyBoosterModalScreen : public ModalScreen {
public:
    /// The items file's id of a booster type's pack: the type's name followed by this.
    static constexpr const char* PACK_SUFFIX = "_pack";

    engine::TextRenderer* costText = nullptr;
    engine::TextRenderer* boosterAmountText = nullptr;
    engine::TextRenderer* boosterNameText = nullptr;
    engine::ImageRenderer* boosterImage = nullptr;
    engine::Button* yesButton = nullptr;
    Booster* currentBooster = nullptr;
    bool yesPressed = false;
    /// The booster's pack; none when the items file has no pack for it (Yes is then disabled).
    std::optional<ItemData> itemData;

    const char* screenName() const override { return "BuyBooster"; }
    /// Fills the offer for b; called before the screen is shown.
    void setBooster(Booster& b);
    void onYes();
    void onNo();
    void disappearAnimationComplete() override;

protected:
    void build() override;
};

} // namespace plonk
