// Shakes the node it sits on (the play field's root) by jittering its local position around its
// rest position, with a power that moves linearly from a start to an end value over the shake.
#pragma once

#include <functional>

#include "engine/Math.h"
#include "engine/Node.h"
#include "playfield/ChunkShakeSetups.h"

namespace engine {
class Random;
}

namespace plonk {

class Shaker : public engine::Component {
public:
    /// The scene's shaker while one exists.
    static Shaker* ins;

    /// Game time per frame (0 while paused), which ramps the power; the scaled frame time when empty.
    std::function<float()> deltaTime;
    /// Seconds per frame that the pending stop counts: the scaled frame time, which runs on while
    /// the level is paused, as any scheduled call does; so a shake started just before a pause
    /// still ends under the pause screen. The frame clock's when empty.
    std::function<float()> stopDeltaTime;
    /// The time scale; below 0.1 the shake holds still. The frame clock's when empty.
    std::function<float()> timeScale;
    /// Jitter source; engine::Random::shared() when null.
    engine::Random* random = nullptr;

    void awake() override;
    void onDestroy() override;
    void update() override;

    void Shake(const ChunkShakeSetupEntry& entry) {
        Shake(static_cast<float>(entry.initialPower), static_cast<float>(entry.finalPower), entry.duration, 0.0f);
    }
    /// Powers in canvas units; `fRotPower` in degrees per unit of power.
    void Shake(float fStartPower, float fEndPower, float fDuration, float fRotPower);
    void StopShaking();

    bool isShaking() const { return mShaking; }
    float currentPower() const { return mCurPower; }

private:
    engine::Random& rng() const;
    float frameTime() const;

    float mRotPower = 0.0f;
    bool mShaking = false;
    engine::Vec2 mOriPos;
    float mOriDepth = 0.0f;
    float mOriRot = 0.0f;
    float mCurPower = 0.0f;
    float mPowerVel = 0.0f;
    /// Game time left until the shake stops; negative when no stop is pending.
    float stopIn_ = -1.0f;
};

} // namespace plonk
