/*
 * Lays out the quit question with its two buttons and carries out the answer. No and the back key
 * share onCancelPressed(), which returns to the main screen, while Yes records a trace event and
 * then quits.
 */
#include "screens/menu/AndroidQuitScreenController.h"

#include "engine/App.h"
#include "engine/FocusScope.h"
#include "engine/Trace.h"
#include "screens/UiBuild.h"
#include "screens/menu/MainMenuController.h"
#include "screens/menu/MenuLook.h"

namespace plonk {

using namespace menu_look;

void AndroidQuitScreenController::build() {
    backdropImage_->image = "Art/Menu/Backdrop0.svg";
    dialogPanel(*content_, 620);
    ui::image(*content_, "icon", at(540, 790), "Art/Menu/IconQuit.svg", {150, 150}, 2);
    ui::localisedLabel(*content_, "question", at(540, 930), "quit_confirm", 64, INK).maxWidth = 820;
    engine::Button& no = ui::button(*content_, "no", at(330, 1110), {360, 140}, "no", ui::Palette::BUTTON, 60);
    no.onClick.add([this] { onCancelPressed(); });
    ui::button(*content_, "yes", at(750, 1110), {360, 140}, "yes", ui::Palette::BUTTON_QUIET, 60).onClick.add([this] { onQuitConfirmPressed(); });
    // Staying is the safe answer the focus starts on.
    node().getComponent<engine::FocusScope>()->setFirstFocus(no);
}

void AndroidQuitScreenController::onQuitConfirmPressed() {
    engine::Trace::emit("quit_confirmed", {});
    // A set quitApplication replaces the application's own quit; with neither present, only the
    // trace event remains.
    if (quitApplication) quitApplication();
    else if (engine::App* app = engine::App::current()) app->quit();
}

void AndroidQuitScreenController::onCancelPressed() {
    // Without a menu to return to, the press does nothing.
    if (MainMenuController* m = menu()) m->goToMainScreen();
}

} // namespace plonk
