/*
 * Offsets a node at random around a stored rest pose until a countdown runs out. Shake records the
 * pose and sets the power and its rate, update ramps the power and draws a new offset each frame,
 * and StopShaking puts the pose back. Offsets start from the stored pose, so they don't add up.
 */
#include "playfield/Shaker.h"

#include "engine/FrameClock.h"
#include "engine/Random.h"

namespace plonk {

Shaker* Shaker::ins = nullptr;

void Shaker::awake() { ins = this; }

void Shaker::onDestroy() {
    if (mShaking) StopShaking();
    if (ins == this) ins = nullptr;
}

engine::Random& Shaker::rng() const { return random ? *random : engine::Random::shared(); }

float Shaker::frameTime() const { return deltaTime ? deltaTime() : engine::FrameClock::current().deltaTime(); }

void Shaker::Shake(float fStartPower, float fEndPower, float fDuration, float fRotPower) {
    // A zero duration would divide by zero below; a shake already running goes on untouched.
    if (fDuration == 0.0f) return;
    // Restoring first keeps a jittered position from being recorded as the new rest pose.
    if (mShaking) StopShaking();
    mRotPower = fRotPower;
    const engine::Transform& t = node().transform();
    mOriPos = t.position;
    mOriDepth = t.depth;
    mOriRot = t.rotation;
    mCurPower = fStartPower;
    // From 10 to 0 over 0.5 s this is -20 per second.
    mPowerVel = (fEndPower - fStartPower) / fDuration;
    mShaking = true;
    stopIn_ = fDuration;
}

void Shaker::StopShaking() {
    engine::Transform& t = node().transform();
    t.position = mOriPos;
    t.depth = mOriDepth;
    t.rotation = mOriRot;
    mShaking = false;
    stopIn_ = -1.0f;
}

void Shaker::update() {
    if (!mShaking) return;
    float dt = frameTime();
    // The countdown precedes the time scale check, so a shake held still can end.
    if (stopIn_ >= 0.0f) {
        stopIn_ -= stopDeltaTime ? stopDeltaTime() : engine::FrameClock::current().deltaTime();
        if (stopIn_ <= 0.0f) {
            StopShaking();
            return;
        }
    }
    float scale = timeScale ? timeScale() : engine::FrameClock::current().timeScale();
    if (scale < 0.1f) return;
    mCurPower += mPowerVel * dt;
    engine::Random& r = rng();
    float x, y, z;
    // Redraws until the point lies in the unit sphere: (0.9, 0.5, 0) sums to 1.06 and is rejected.
    do {
        x = r.range(-1.0f, 1.0f);
        y = r.range(-1.0f, 1.0f);
        z = r.range(-1.0f, 1.0f);
    } while (x * x + y * y + z * z > 1.0f);
    engine::Transform& t = node().transform();
    t.position = {mOriPos.x + x * mCurPower, mOriPos.y + y * mCurPower};
    // A 2-D node turns about one axis only: the rotation jitters as a single angle.
    if (mRotPower != 0.0f) t.rotation = mOriRot + r.range(-mCurPower, mCurPower) * mRotPower;
}

} // namespace plonk
