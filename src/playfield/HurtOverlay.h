// The red flash over the whole screen when the player is hurt. Its clip animates the alpha and
// tint of the rig part "flash"; the overlay fills the canvas with that colour and hides itself
// when the clip ends.
#pragma once

#include <functional>
#include <memory>

#include "engine/AnimationPlayer.h"
#include "engine/Node.h"

namespace plonk {

class HurtOverlay : public engine::Component {
public:
    static constexpr const char* SET = "HurtOverlay";
    static constexpr const char* CLIP = "Hurt";

    /// `clips` null: the running app's "HurtOverlay" set.
    explicit HurtOverlay(std::shared_ptr<const engine::AnimationSet> clips = nullptr);

    /// Unscaled time by default, so the flash plays out when the game pauses on a loss.
    std::function<float()> deltaTime;
    /// Base colour, multiplied by the clip's tint and alpha.
    engine::Color colour{0.86f, 0.08f, 0.1f, 1.0f};
    int order = 1000;

    /// Activates the node and plays the flash from its start.
    void show();
    void onAnimationComplete();
    /// Current flash alpha, 0..1.
    float alpha() const;

    engine::AnimationPlayer* player() { return player_.get(); }
    void update() override;
    bool isDrawable() const override { return player_ != nullptr; }
    int sortingOrder() const override { return order; }
    void draw(engine::Renderer& r, const engine::WorldTransform& w) override;

private:
    std::unique_ptr<engine::AnimationPlayer> player_;
};

} // namespace plonk
