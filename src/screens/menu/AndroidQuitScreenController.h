// The quit confirmation the back key opens on the title: Yes closes the game, No goes back.
#pragma once

#include <functional>

#include "screens/menu/MenuScreen.h"

namespace plonk {

class AndroidQuitScreenController : public MenuScreen {
public:
    using MenuScreen::MenuScreen;
    const char* screenName() const override { return "Quit"; }
    /// Ends the application; the running application's quit when left empty.
    std::function<void()> quitApplication;

    void onQuitConfirmPressed();
    void onCancelPressed();

protected:
    void build() override;
    void onBack() override { onCancelPressed(); }
};

} // namespace plonk
