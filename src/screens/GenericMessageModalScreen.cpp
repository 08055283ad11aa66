/*
 * Shows a message with one OK button and runs the caller's callback after the box has closed,
 * holding play in between if setup was asked to.
 */
#include "screens/GenericMessageModalScreen.h"

#include "engine/FocusScope.h"
#include "level/GameController.h"
#include "screens/ModalScreenColours.h"
#include "screens/ModalScreensController.h"
#include "screens/UiBuild.h"

namespace plonk {

using namespace modal_colours;

void GenericMessageModalScreen::build() {
    ui::panel(*content_, {860, 520}, ui::Palette::PANEL, 60.0f, 1);
    messageText = &ui::label(*content_, "message", {0, -80}, std::string(), 58, INK);
    okButton = &ui::button(*content_, "ok", {0, 110}, {520, 140}, "ok");
    okButton->onClick.add([this] { onOk(); });
    node().getComponent<engine::FocusScope>()->setFirstFocus(*okButton);
}

// Needs the built text element, without which the message is not set. shouldStopGame is kept so
// that closing resumes only the play this box stopped.
void GenericMessageModalScreen::setup(const std::string& messageKey, std::function<void()> onOkPressed, bool shouldStop) {
    if (messageText) ui::setText(*messageText, [messageKey] { return ui::tr(messageKey); });
    okHandler = std::move(onOkPressed);
    shouldStopGame = shouldStop;
    if (shouldStop)
        if (GameController* gc = game()) gc->stopGameplay();
}

void GenericMessageModalScreen::onOk() { playClose("Disappear"); }

// The box is hidden and play released before the callback runs, so whatever the callback opens or
// pauses is not undone here.
void GenericMessageModalScreen::disappearAnimationComplete() {
    if (ModalScreensController* c = ModalScreensController::instance) c->hideModalScreen(*this);
    else node().setActive(false);
    if (shouldStopGame)
        if (GameController* gc = game()) gc->unpause();
    // The callback may show this box again: take it first.
    std::function<void()> handler = std::move(okHandler);
    // A moved-from std::function has no guaranteed content, so it is emptied explicitly.
    okHandler = nullptr;
    if (handler) handler();
}

} // namespace plonk
