/*
 * Shows the rating request and sends the player back to the main screen whichever button is
 * pressed; the back key counts as declining. build() wires both buttons once, onActivated traces
 * the first showing, and only the rate button opens the store page.
 */
#include "screens/menu/RateGameScreenController.h"

#include "data/GameSettings.h"
#include "engine/FocusScope.h"
#include "engine/OpenUrl.h"
#include "engine/Trace.h"
#include "screens/UiBuild.h"
#include "screens/menu/MainMenuController.h"
#include "screens/menu/MenuLook.h"

namespace plonk {

using namespace menu_look;

void RateGameScreenController::build() {
    backdropImage_->image = "Art/Menu/Backdrop0.svg";
    dialogPanel(*content_, 760);
    ui::image(*content_, "stars", at(540, 720), "Art/Menu/Stars.svg", {520, 150}, 2);
    ui::localisedLabel(*content_, "title", at(540, 860), "rate_us", 72, GOLD).maxWidth = 820;
    ui::localisedLabel(*content_, "request", at(540, 960), "rate_request", 42, INK).maxWidth = 820;
    engine::Button& rate = ui::button(*content_, "rate", at(540, 1100), {640, 140}, "rate_us", ui::Palette::BUTTON, 60);
    rate.onClick.add([this] { onRateButtonPressed(); });
    ui::button(*content_, "later", at(540, 1250), {640, 110}, "not_now", ui::Palette::BUTTON_QUIET, 50).onClick.add([this] { onCancelPressed(); });
    node().getComponent<engine::FocusScope>()->setFirstFocus(rate);
    // A function set before build() is kept.
    if (!openUrl) openUrl = [](const std::string& url) { return engine::openUrl(url); };
}

void RateGameScreenController::onActivated() {
    // The flag lives in this object, so reopening the same screen does not trace the offer again.
    if (offered_) return;
    offered_ = true;
    engine::Trace::emit("review_offered", {});
}

void RateGameScreenController::onRateButtonPressed() {
    const std::string& url = GameSettings::shared().storePageUrl;
    engine::Trace::emit("url_opened", {{"url", url}});
    // The result is not looked at: the player returns to the menu whether or not a page opened.
    if (!url.empty() && openUrl) openUrl(url);
    engine::Trace::emit("review_clicked", {});
    if (MainMenuController* m = menu()) m->goToMainScreen();
}

void RateGameScreenController::onCancelPressed() {
    if (MainMenuController* m = menu()) m->goToMainScreen();
}

} // namespace plonk
