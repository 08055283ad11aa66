// The panel that plays when a booster starts: the booster's icon, its name and what it does,
// opened and closed by the "BoosterIntro" clips with the booster's own sound. The play field
// holds the level while it plays (it sees the panel as a BoosterIntroPanel).
#pragma once

#include <memory>
#include <string>

#include "data/GameTypes.h"
#include "engine/AnimationPlayer.h"
#include "engine/Node.h"
#include "playfield/BoosterIntroPanel.h"

namespace plonk {

class BoosterIntro : public engine::Component, public BoosterIntroPanel {
public:
    static constexpr const char* ANIMATION_SET = "BoosterIntro";
    static constexpr const char* APPEAR = "Appear";
    /// The sounds of the three intros (content/Sounds).
    static constexpr const char* FREE_STYLE_SFX_ID = "BoosterFreeStyle";
    static constexpr const char* SHIELD_SFX_ID = "BoosterShield";
    static constexpr const char* SLOWDOWN_SFX_ID = "BoosterSlowdown";

    /// `clips` null: the running app's "BoosterIntro" set. Without a set the intro ends as soon as
    /// it is shown.
    explicit BoosterIntro(BoosterType type, std::shared_ptr<const engine::AnimationSet> clips = nullptr);

    BoosterType type;
    /// The sound the clip's "PlaySfx" event plays when it names none.
    std::string sfx;
    /// Translation keys of the title and of the line below it.
    static const char* titleKey(BoosterType type);
    static const char* descriptionKey(BoosterType type);
    static const char* sfxFor(BoosterType type);

    void showIntro() override;
    void hideIntro() override;
    /// The clip's last frame: tells the subscribers.
    void onAnimationComplete();
    /// A clip event: plays the named sound effect (the intro's own when the name is empty).
    void PlaySfx(const std::string& name);
    bool isPlaying() const { return playing_; }

    void awake() override;
    void update() override;

private:
    /// The clip's pose of the panel and the veil.
    void applyPose();
    std::shared_ptr<const engine::AnimationSet> clips_;
    std::unique_ptr<engine::AnimationPlayer> player_;
    engine::Node* content_ = nullptr;
    engine::Node* shade_ = nullptr;
    bool playing_ = false;
};

} // namespace plonk
