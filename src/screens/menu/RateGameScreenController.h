// The rating request, offered once per installation, the first time the player comes back to
// the menu from a level: Rate opens the game's page in the store.
#pragma once

#include <functional>
#include <string>

#include "screens/menu/MenuScreen.h"

namespace plonk {

/// The rating request, offered once: Rate opens the game's store page.
class RateGameScreenController : public MenuScreen {
public:
    using MenuScreen::MenuScreen;
    const char* screenName() const override { return "RateGame"; }
    /// Hands an address to the system (the engine's openUrl unless a test sets its own).
    std::function<bool(const std::string&)> openUrl;

    void onRateButtonPressed();
    void onCancelPressed();

protected:
    void build() override;
    void onActivated() override;
    void onBack() override { onCancelPressed(); }

private:
    bool offered_ = false;
};

} // namespace plonk
