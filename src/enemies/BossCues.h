// Bookkeeping shared by the skull, the snake and the spider queen: their links to the level's
// boss events and the one-shot animation completions their cycles wait on. Both kinds of handle
// must go when the boss dies or is defeated, or a later event would reach a dead boss. The three
// derive from CuedBossController, which holds their cues and ends a lost fight the same way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "playfield/EnemyControllerBase.h"
#include "engine/Event.h"
#include "engine/Lifetime.h"

namespace engine {
class Animator;
class AnimationPlayer;
}

namespace plonk {

class BossCues {
public:
    BossCues() = default;
    BossCues(const BossCues&) = delete;
    BossCues& operator=(const BossCues&) = delete;
    ~BossCues();

    /// The visual whose completions the cues wait on (may be none).
    void attach(engine::Animator* animator);
    engine::AnimationPlayer* player() const;

    /// Plays a state once and runs `then` at the next completion of any state on the visual, so a
    /// state that replaces it (a hurt animation) completes in its place. Without the visual or
    /// the state, `then` runs at once.
    void playOnce(const std::string& state, std::function<void()> then);
    /// Plays a looping state when the visual has it.
    void playLoop(const std::string& state);
    /// Forgets every completion still waited on.
    void dropCompletions();

    void linkHit(std::function<void(float, float)> onHit);
    void linkDefeated(std::function<void()> onDefeated);
    void linkEnemyKilled(std::function<void(const std::string&)> onKilled);
    void unlinkHit();
    void unlinkEnemyKilled();
    /// Drops every event link.
    void unlinkAll();
    /// What a dying boss lets go of: the hit and caught-enemy links and every completion still
    /// waited on. The defeat link stays.
    void releaseOnDeath();

private:
    engine::Animator* animator_ = nullptr;
    engine::LifetimeToken animatorAlive_;
    std::vector<engine::EventHandle> completions_;
    engine::EventHandle hit_ = 0;
    engine::EventHandle defeated_ = 0;
    engine::EventHandle killed_ = 0;
};

/// A boss whose cycle runs on BossCues. Each kind links its cues in init.
class CuedBossController : public BossEnemyController {
public:
    /// Drops every link, reports "boss_defeated" in the trace and completes the level.
    void onDefeated() override;

protected:
    BossCues cues_;
};

} // namespace plonk
