// The base of the level scene's modal screens: the shade and content panel, the clips that open
// and close them, and the trace of showing, closing and button presses.
#include "screens/ModalScreen.h"


#include <vector>

#include "engine/App.h"
#include "engine/Drawables.h"
#include "engine/FocusScope.h"
#include "engine/FrameClock.h"
#include "engine/Trace.h"
#include "engine/UiEvents.h"
#include "engine/Widgets.h"
#include "playfield/LevelContext.h"

namespace plonk {

// A missing level is reported but null is still returned, so callers have to test the result.
GameController* ModalScreen::game() const {
    if (!game_) reportWiringFault("a modal screen belongs to no level");
    return game_;
}

// The order matters: build() hangs its widgets from content_ and may ask for the FocusScope, so
// both exist before it runs, and traceButtons() can only find the buttons that build() has made.
void ModalScreen::awake() {
    engine::App* app = engine::App::current();
    auto set = app ? app->animations().find(ANIMATION_SET) : nullptr;
    if (set) {
        // Without an app or the animation set there is no player: update() then does nothing and
        // playClose() finishes at once.
        player_ = std::make_unique<engine::AnimationPlayer>(set);
        player_->addEventHandler([this](const std::string& name, const std::string&) {
            if (name == "disappearAnimationComplete") disappearAnimationComplete();
            else if (name == "onAnimationComplete") onAnimationComplete();
        });
    }
    engine::Node& shade = node().createChild("shade");
    shade.transform().position = {540, 960};
    shade.transform().depth = 1;
    auto& r = shade.addComponent<engine::RectRenderer>();
    r.size = {1080, 1920};
    r.color = {0.04f, 0.03f, 0.08f, 1.0f};
    // Starts invisible; update() raises the alpha from the clip's "shade" part.
    shade.setAlpha(0.0f);
    // Swallow touches below an open screen.
    shade.addComponent<engine::Blocker>();
    shade_ = &shade;
    content_ = &node().createChild("content");
    content_->transform().position = {540, 960};
    node().addComponent<engine::FocusScope>(); // arrows, d-pad and activate work the screen's buttons
    build();
    traceButtons();
}

void ModalScreen::traceButtons() {
    std::vector<engine::Button*> buttons;
    content_->getComponentsInChildren(buttons);
    for (engine::Button* b : buttons)
        b->onClick.add([this, b] {
            engine::Trace::emit("button_pressed", {{"screen", screenName()}, {"button", b->node().name()}});
        });
}

// The showing is traced before onActivated, so whatever the screen's own set-up traces comes after
// it.
void ModalScreen::onEnable() {
    if (!armed_) return;
    shown_ = true;
    engine::Trace::emit("screen_shown", {{"screen", screenName()}});
    onActivated();
}

// An activation that was not a showing, such as the one before arm(), leaves shown_ false and so
// gets no closing trace either.
void ModalScreen::onDisable() {
    if (!shown_) return;
    shown_ = false;
    engine::Trace::emit("screen_closed", {{"screen", screenName()}});
}

void ModalScreen::onShow() {
    if (player_) player_->setAnimation(0, "Appear", false);
}

// When the player or the clip is missing, the closing action runs inside this call. Whatever that
// action reads must therefore be set beforehand, as the pause screen does with buttonPressed.
void ModalScreen::playClose(const std::string& state) {
    if (player_ && player_->hasAnimation(state)) player_->setAnimation(0, state, false);
    else disappearAnimationComplete();
}

void ModalScreen::update() {
    if (!player_) return;
    // Screens run on real time: the game is paused while they show.
    player_->update(engine::FrameClock::current().unscaledDeltaTime());
    const engine::Rig& rig = player_->rig();
    for (size_t i = 0; i < rig.partCount(); ++i) {
        engine::WorldPose p = rig.worldPose(static_cast<int>(i));
        // The same index is used for the rig's pose and the set's part, so both must list the
        // parts in the same order.
        const std::string& part = player_->set().parts[i].name;
        if (part == "root") {
            // Only scale and alpha are taken from the clip; the position stays as build() left it,
            // which lets a screen place its panel elsewhere.
            content_->transform().scale = p.scale;
            content_->setAlpha(p.alpha);
        } else if (part == "shade") {
            // The clip's alpha is scaled by the screen's limit: 0.5 with a shadeOpacity of 0.3
            // gives 0.15.
            shade_->setAlpha(p.alpha * shadeOpacity);
        }
    }
}

} // namespace plonk
