/*
 * Plays boss animations, runs follow-up steps when they complete, and holds the handles of the
 * boss's event links so they can be taken back. A handle of 0 means no link, so unlinking twice
 * does no harm. Access to the visual goes through player(), which gives null once the animator is
 * gone.
 */
#include "enemies/BossCues.h"

#include <memory>

#include "engine/Animator.h"
#include "engine/Trace.h"
#include "playfield/LevelFlow.h"
#include "playfield/GlobalGameEvents.h"

namespace plonk {

BossCues::~BossCues() {
    dropCompletions();
    unlinkAll();
}

void BossCues::attach(engine::Animator* animator) {
    // Must run before animator_ changes: the stored handles belong to the old visual's player and
    // could not be removed through the new one.
    dropCompletions();
    animator_ = animator;
    animatorAlive_ = animator ? animator->lifetime() : engine::LifetimeToken();
}

engine::AnimationPlayer* BossCues::player() const {
    if (!animator_ || !animatorAlive_.alive()) return nullptr;
    return animator_->player();
}

void BossCues::playOnce(const std::string& state, std::function<void()> then) {
    engine::AnimationPlayer* p = player();
    if (!p || !p->hasAnimation(state)) {
        // Here `then` runs before playOnce returns, so a caller has to finish its own state
        // changes before the call.
        if (then) then();
        return;
    }
    p->setAnimation(0, state, false);
    if (!then) return;
    // The handle is only known once added, so the handler finds itself through a shared slot.
    auto self = std::make_shared<engine::EventHandle>(0);
    *self = p->addCompletionHandler([this, self, then = std::move(then)](const engine::TrackEntry&) {
        // The handler takes itself off before it calls `then`, which makes it fire once and lets
        // `then` start the next playOnce with a clean list.
        if (engine::AnimationPlayer* pl = player()) pl->removeCompletionHandler(*self);
        std::erase(completions_, *self);
        then();
    });
    completions_.push_back(*self);
}

void BossCues::playLoop(const std::string& state) {
    if (engine::AnimationPlayer* p = player(); p && p->hasAnimation(state)) p->setAnimation(0, state, true);
}

void BossCues::dropCompletions() {
    if (engine::AnimationPlayer* p = player())
        for (engine::EventHandle h : completions_) p->removeCompletionHandler(h);
    completions_.clear();
}

void BossCues::linkHit(std::function<void(float, float)> onHit) {
    unlinkHit();
    hit_ = GlobalGameEvents::onBossHitEvent.add(std::move(onHit));
}

void BossCues::linkDefeated(std::function<void()> onDefeated) {
    // A second call replaces the first link; otherwise one defeat would be answered twice.
    if (defeated_) GlobalGameEvents::onBossDefeatedEvent.remove(defeated_);
    defeated_ = GlobalGameEvents::onBossDefeatedEvent.add(std::move(onDefeated));
}

void BossCues::linkEnemyKilled(std::function<void(const std::string&)> onKilled) {
    unlinkEnemyKilled();
    killed_ = GlobalGameEvents::onEnemyKilledEvent.add(std::move(onKilled));
}

void BossCues::unlinkHit() {
    if (hit_) GlobalGameEvents::onBossHitEvent.remove(hit_);
    hit_ = 0;
}

void BossCues::unlinkEnemyKilled() {
    if (killed_) GlobalGameEvents::onEnemyKilledEvent.remove(killed_);
    killed_ = 0;
}

void BossCues::unlinkAll() {
    unlinkHit();
    unlinkEnemyKilled();
    if (defeated_) GlobalGameEvents::onBossDefeatedEvent.remove(defeated_);
    defeated_ = 0;
}

void BossCues::releaseOnDeath() {
    unlinkEnemyKilled();
    unlinkHit();
    dropCompletions();
}

void CuedBossController::onDefeated() {
    // The links go first, so events raised while the level completes no longer reach this boss.
    cues_.unlinkAll();
    engine::Trace::emit("boss_defeated", {{"boss", enemyID}});
    if (LevelFlow* level = levelFlow()) level->bossTriggerLevelComplete();
}

} // namespace plonk
