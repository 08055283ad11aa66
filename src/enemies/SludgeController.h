// A short-lived puddle: the trail a slime leaves or a web a spider spits. It slides for a moment
// (webs fly out, trails do not move), lies still, and removes itself once its time is up. Whether
// touching it slows or hurts the player is the template's choice; only the line's tip counts.
#pragma once

#include "playfield/EnemyControllerBase.h"
#include "enemies/Launchable.h"

namespace plonk {

class SludgeController : public EnemyControllerBase, public Launchable {
public:
    /// Velocity while sliding, units per second.
    engine::Vec2 speed;
    /// Seconds of sliding after it appears.
    float moveDuration = 0.5f;
    /// Seconds from its appearance until it goes.
    float stayDuration = 1.0f;
    float internalTimer = 0.0f;
    /// Fades out over the stay duration it had when it appeared.
    bool shouldFade = false;

    void init() override;
    void move() override;
    bool checkCollisionPlayer(const std::vector<engine::Vec2>& mGridEdges) override { return checkTipCollision(mGridEdges); }
    void handleDeath() override;

    void setSpeed(engine::Vec2 s) override { speed = s; }
    void setStayDuration(float s) override { stayDuration = s; }

private:
    /// Seconds of the fade started at init (0: no fade). The spawner may change stayDuration
    /// afterwards; the fade keeps the duration it started with.
    float fadeDuration_ = 0.0f;
    engine::EventHandle destroyAfterDeath_ = 0;
};

} // namespace plonk
