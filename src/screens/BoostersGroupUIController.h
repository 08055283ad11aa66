// The HUD's booster bar: one button per booster, in the order of BoostersManager's list, each
// showing the booster's icon, how many the player holds and how much of a running effect is gone.
// A press (or the button's key) uses the booster.
#pragma once

#include <string>
#include <vector>

#include "data/GameTypes.h"
#include "engine/Drawables.h"
#include "engine/Node.h"
#include "engine/Widgets.h"

namespace plonk {

class Booster;
class BoostersManager;

/// The running fill of a booster button: a veil that rises from the button's foot as the effect's
/// time goes, covering it whole at the end. Nothing shows while the booster is idle.
class LoadingFill : public engine::QuadDrawable {
public:
    /// Share of the effect's time gone, 0..1.
    float fill = 0.0f;
    float radius = 34.0f;
    void draw(engine::Renderer& r, const engine::WorldTransform& w) override;
};

class BoosterButton : public engine::Component {
public:
    /// Names of the child elements initialise looks for.
    static constexpr const char* IMAGE_NAME = "BoosterImage";
    static constexpr const char* AMOUNT_NAME = "BoosterAmountText";
    static constexpr const char* FILL_NAME = "LoadingFill";

    engine::Button* button = nullptr;
    engine::ImageRenderer* boosterImage = nullptr;
    engine::TextRenderer* boosterAmountText = nullptr;
    LoadingFill* loadingFill = nullptr;
    /// The button's face: the booster's accent while it runs.
    engine::PanelRenderer* face = nullptr;
    Booster* assignedBooster = nullptr;
    /// Keys (engine key names, "pad_" gamepad buttons) that press the button.
    std::vector<std::string> keys;

    /// Finds the child elements, empties the fill, assigns b and makes a press use it.
    void initialise(Booster& b);
    /// Icon and count of b.
    void assignBooster(Booster& b);
    /// Uses the booster, unless it runs already, the game is paused or the field takes no input.
    void onButtonClick();
    void updateFill();
    void updateAmount();
    BoosterType getBoosterType() const;

    /// The button's keys.
    void update() override;
    void onDisable() override;

private:
    engine::EventHandle clickHandle_ = 0;
};

class BoostersGroupUIController {
public:
    /// The buttons in layout order.
    std::vector<BoosterButton*> buttons;
    /// The node whose BoosterButton children make the bar.
    engine::Node* group = nullptr;

    /// Collects the buttons and pairs button i with the manager's booster i.
    void initialise(BoostersManager& manager);
    void updateAmount();
    void updateFills();
    BoosterButton* getButtonByType(BoosterType t) const;
};

} // namespace plonk
