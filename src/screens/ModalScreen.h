// The base of the level scene's modal screens. Every screen opens with "Appear" and carries out its
// action only when its closing animation has ended, which keeps the play field frozen until the
// screen is gone.
#pragma once

#include <memory>
#include <string>

#include "engine/AnimationPlayer.h"
#include "engine/Node.h"

namespace plonk {

class GameController;

/// One modal screen: a shade that swallows touches below it and a content panel, both driven by
/// the "ModalScreen" clips on real time; it traces its showing, closing and button presses, and
/// hands the clips' events to the screen that derives from it.
class ModalScreen : public engine::Component {
public:
    /// The animation set of every screen's opening and closing.
    static constexpr const char* ANIMATION_SET = "ModalScreen";
    /// Plays "Appear" (the base behaviour of showing a screen).
    virtual void onShow();
    /// Runs at the end of a closing animation.
    virtual void disappearAnimationComplete() {}
    /// Runs when the playing clip raises the event "onAnimationComplete" (the get-ready banner's
    /// clip does, at its end); does nothing unless a screen overrides it.
    virtual void onAnimationComplete() {}
    /// The screen's name in the trace: the class name without "ModalScreen" ("Pause", "LevelComplete").
    virtual const char* screenName() const = 0;

    void awake() override;
    void update() override;
    /// Activation is showing: once armed, every activation runs onActivated and is traced.
    void onEnable() final;
    void onDisable() final;
    /// Called by the controller once the screen is built and hidden. Screens are built under an
    /// active node, so their first activation happens while the scene is made; that one is not a
    /// showing and must not run the show-time set-up (a summary would start its auto-advance).
    void arm() { armed_ = true; }
    bool isShown() const { return shown_; }
    /// Plays a closing state; disappearAnimationComplete follows at its end.
    void playClose(const std::string& state);
    engine::AnimationPlayer* player() { return player_.get(); }
    /// The panel the screen's content hangs from (scaled and faded by the clips).
    engine::Node& content() { return *content_; }
    /// The level the screen belongs to; the screens' controller hands it over (attach).
    void setGame(GameController* game) { game_ = game; }
    /// The level, reported as a wiring fault when it was never handed over.
    GameController* game() const;

protected:
    /// Builds the screen's content under content(); called once from awake.
    virtual void build() = 0;
    /// The screen's own set-up when it is shown, before anything else.
    virtual void onActivated() {}
    engine::Node* content_ = nullptr;
    engine::Node* shade_ = nullptr;
    /// How dark the shade gets at most, 0 .. 1 of what the clips give it: the summaries keep the
    /// won picture in view.
    float shadeOpacity = 1.0f;

private:
    void traceButtons();
    std::unique_ptr<engine::AnimationPlayer> player_;
    GameController* game_ = nullptr;
    bool armed_ = false;
    bool shown_ = false;
};

} // namespace plonk
