// The base of the main menu's screens. One screen shows at a time, full screen: a backdrop that
// stays still and a content panel that opens with "Appear". Each screen traces its showing,
// closing and button presses, works with the keyboard and gamepad through its focus scope, and
// hands the device back key to the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/AnimationPlayer.h"
#include "engine/Drawables.h"
#include "engine/Node.h"

namespace plonk {

class MainMenuController;

class MenuScreen : public engine::Component {
public:
    /// The clips of every screen's opening (shared with the level's modal screens).
    static constexpr const char* ANIMATION_SET = "ModalScreen";

    /// `menu` is the menu the screen belongs to; the screen builds itself as it wakes.
    explicit MenuScreen(MainMenuController* menu = nullptr) : menu_(menu) {}
    /// The screen's name in the trace ("Title", "LevelSelect", "Options", ...).
    virtual const char* screenName() const = 0;

    void awake() override;
    void update() override;
    /// Activation is showing: once armed, every activation plays "Appear", runs onActivated and
    /// is traced.
    void onEnable() final;
    void onDisable() final;
    /// Called by the menu once the screen is built and hidden; activations before it (while the
    /// scene is made) are not showings.
    void arm() { armed_ = true; }
    bool isShown() const { return shown_; }

    engine::Node& content() { return *content_; }
    engine::Node& backdrop() { return *backdrop_; }
    /// The picture behind the screen (a content path); empty shows the plain menu colour.
    engine::ImageRenderer& backdropImage() { return *backdropImage_; }
    /// The menu the screen belongs to, reported as a wiring fault when it was never handed over.
    MainMenuController* menu() const;

protected:
    /// Builds the screen's content under content(); called once from awake.
    virtual void build() = 0;
    /// The screen's set-up each time it is shown.
    virtual void onActivated() {}
    /// The device back key while the screen shows (not in the frame it was opened).
    virtual void onBack() {}
    /// The screen's own work every frame while shown, before the back key.
    virtual void onUpdate() {}

    engine::Node* content_ = nullptr;
    engine::Node* backdrop_ = nullptr;
    engine::ImageRenderer* backdropImage_ = nullptr;

private:
    void traceButtons();
    std::unique_ptr<engine::AnimationPlayer> player_;
    MainMenuController* menu_ = nullptr;
    int64_t openedFrame_ = -1;
    bool armed_ = false;
    bool shown_ = false;
};

} // namespace plonk
