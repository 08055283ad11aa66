/*
 * Plays a one-shot clip and turns its pose into a colour over the whole canvas. show() wakes the
 * node and starts the clip, update() advances it, draw() reads the resulting pose, and the
 * completion handler puts the node back to sleep.
 */
#include "playfield/HurtOverlay.h"

#include "engine/App.h"
#include "engine/FrameClock.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace plonk {

HurtOverlay::HurtOverlay(std::shared_ptr<const engine::AnimationSet> clips) {
    if (!clips) {
        if (engine::App* app = engine::App::current()) clips = app->animations().find(SET);
    }
    if (!clips) {
        engine::Log::error("Animation set not found: HurtOverlay");
        return;
    }
    player_ = std::make_unique<engine::AnimationPlayer>(std::move(clips));
    // Capturing this is sound because the overlay owns the player.
    player_->addCompletionHandler([this](const engine::TrackEntry&) { onAnimationComplete(); });
}

void HurtOverlay::show() {
    node().setActive(true);
    if (!player_) return;
    player_->setAnimation(0, CLIP, false);
    // Poses the rig at once, so a draw before the next update shows the clip's start and not the
    // pose left from the last run.
    player_->applyPose();
}

void HurtOverlay::onAnimationComplete() { node().setActive(false); }

float HurtOverlay::alpha() const {
    if (!player_ || player_->currentStateName().empty()) return 0.0f;
    int i = player_->rig().partIndex("flash");
    return i < 0 ? 0.0f : player_->rig().worldPose(i).alpha;
}

void HurtOverlay::update() {
    if (!player_) return;
    player_->update(deltaTime ? deltaTime() : engine::FrameClock::current().unscaledDeltaTime());
}

void HurtOverlay::draw(engine::Renderer& r, const engine::WorldTransform& w) {
    // The player is used unchecked here; isDrawable() is false without one.
    int i = player_->rig().partIndex("flash");
    if (i < 0 || player_->currentStateName().empty()) return;
    engine::WorldPose p = player_->rig().worldPose(i);
    // The alphas multiply: a clip alpha of 0.5 under a node alpha of 0.5 gives 0.25 when the rest
    // are 1.
    engine::Color c{colour.r * p.tint.r, colour.g * p.tint.g, colour.b * p.tint.b, colour.a * p.tint.a * p.alpha * w.alpha};
    if (c.a <= 0.0f) return;
    r.fillRect({0, 0}, {static_cast<float>(engine::CANVAS_WIDTH), static_cast<float>(engine::CANVAS_HEIGHT)}, c);
}

} // namespace plonk
