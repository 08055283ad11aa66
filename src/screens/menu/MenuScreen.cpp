/*
 * Runs the life of a menu screen and leaves its content to the derived class. Waking makes the
 * backdrop, the content node and the focus scope, then calls build(); after arm(), enabling and
 * disabling the node count as showing and closing. Each shown frame advances the opening
 * animation, then runs onUpdate, then offers the back key.
 */
#include "screens/menu/MenuScreen.h"

#include <vector>

#include "engine/App.h"
#include "engine/FocusScope.h"
#include "engine/FrameClock.h"
#include "engine/Input.h"
#include "engine/Trace.h"
#include "engine/Widgets.h"
#include "playfield/LevelContext.h"

namespace plonk {

MainMenuController* MenuScreen::menu() const {
    if (!menu_) reportWiringFault("a menu screen belongs to no main menu");
    return menu_;
}

void MenuScreen::awake() {
    engine::App* app = engine::App::current();
    // Without the animation set player_ stays null and the screen shows with no opening animation.
    if (auto set = app ? app->animations().find(ANIMATION_SET) : nullptr) player_ = std::make_unique<engine::AnimationPlayer>(set);
    backdrop_ = &node().createChild("backdrop");
    backdrop_->transform().position = {540, 960};
    backdrop_->transform().depth = 1;
    auto& plain = backdrop_->addComponent<engine::RectRenderer>();
    plain.size = {1080, 1920};
    plain.color = {0.09f, 0.07f, 0.15f, 1.0f};
    plain.order = -2;
    backdropImage_ = &backdrop_->createChild("picture").addComponent<engine::ImageRenderer>();
    backdropImage_->size = {1080, 1920};
    backdropImage_->order = -1;
    content_ = &node().createChild("content");
    content_->transform().position = {540, 960};
    node().addComponent<engine::FocusScope>();
    // Derived build() methods fetch the focus scope and fill content_, so both must exist by now.
    // traceButtons comes last because it can only find buttons already made.
    build();
    traceButtons();
}

void MenuScreen::traceButtons() {
    std::vector<engine::Button*> buttons;
    node().getComponentsInChildren(buttons);
    for (engine::Button* b : buttons)
        b->onClick.add([this, b] { engine::Trace::emit("button_pressed", {{"screen", screenName()}, {"button", b->node().name()}}); });
}

void MenuScreen::onEnable() {
    if (!armed_) return;
    shown_ = true;
    openedFrame_ = engine::FrameClock::current().frameCount();
    engine::Trace::emit("screen_shown", {{"screen", screenName()}});
    if (player_) {
        player_->setAnimation(0, "Appear", false);
        player_->update(0.0f);
    }
    onActivated();
}

void MenuScreen::onDisable() {
    // A node switched off before it was ever shown traces no closing.
    if (!shown_) return;
    shown_ = false;
    engine::Trace::emit("screen_closed", {{"screen", screenName()}});
}

void MenuScreen::update() {
    if (!shown_) return;
    if (player_) {
        // Menus run on real time, whatever the time scale a level left behind.
        player_->update(engine::FrameClock::current().unscaledDeltaTime());
        const engine::Rig& rig = player_->rig();
        for (size_t i = 0; i < rig.partCount(); ++i) {
            // Only the part named root drives the panel; the backdrop is a sibling of content_ and
            // so stays still.
            if (player_->set().parts[i].name != "root") continue;
            engine::WorldPose p = rig.worldPose(static_cast<int>(i));
            content_->transform().scale = p.scale;
            content_->setAlpha(p.alpha);
        }
    }
    onUpdate();
    // onUpdate may have closed the screen, and a closed screen must not take the back key.
    if (!shown_) return;
    // The back key that opened the screen must not act on it in the same frame.
    if (engine::FrameClock::current().frameCount() != openedFrame_ && engine::Input::current().backPressed()) onBack();
}

} // namespace plonk
