// The message box: a translated message and OK; what happens next is the caller's.
#pragma once

#include <functional>
#include <string>

#include "engine/Drawables.h"
#include "engine/Widgets.h"
#include "screens/ModalScreen.h"

namespace plonk {

/// Shows the translation of a message key. When asked to stop the game it holds play while it is
/// open; once its closing animation has ended it hides itself, lets play go (if it held it) and
/// calls the kept callback.
class GenericMessageModalScreen : public ModalScreen {
public:
    engine::TextRenderer* messageText = nullptr;
    engine::Button* okButton = nullptr;
    std::function<void()> okHandler;
    bool shouldStopGame = false;

    const char* screenName() const override { return "GenericMessage"; }
    void setup(const std::string& messageKey, std::function<void()> onOkPressed, bool shouldStop = false);
    void onOk();
    void disappearAnimationComplete() override;

protected:
    void build() override;
};

} // namespace plonk
