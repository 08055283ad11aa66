// The credits: who made the game and what it is made with, in a scrolling list.
#pragma once

#include "screens/menu/MenuScreen.h"

namespace plonk {

class ScrollContent;

class CreditsScreenController : public MenuScreen {
public:
    using MenuScreen::MenuScreen;
    const char* screenName() const override { return "Credits"; }
    ScrollContent* list = nullptr;

protected:
    void build() override;
    void onBack() override;
};

} // namespace plonk
