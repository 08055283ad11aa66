/*
 * Runs the boss as a cycle of timer, animation and callback. move() steers and counts toward the
 * next shot, fireEyes() releases the eyes when its animation ends, and the kill callback linked in
 * init() brings them back one at a time. eyesFloatingAroundCounter is the shared state: it gates
 * firing and picks the idle, hurt and death animations. shouldCount holds the shot timer while the
 * boss is hurt or dying.
 */
#include "enemies/SkullEnemyController.h"


#include "data/JsonRead.h"
#include "enemies/EnemyMotion.h"
#include "enemies/SkullEyeController.h"
#include "engine/Random.h"
#include "engine/Trace.h"
#include "playfield/LevelFlow.h"
#include "playfield/GameAreaManager.h"

namespace plonk {

void SkullEnemyController::populateFromJSON(const nlohmann::json& json) {
    CuedBossController::populateFromJSON(json);
    if (auto v = jsonMemberFloat(json, "speed")) speed = *v;
    if (auto v = jsonMemberFloat(json, "eyesShootingInterval")) eyesShootingInterval = *v;
    if (auto v = jsonMemberFloat(json, "eyesScale")) eyesScale = *v;
    if (auto v = jsonMemberFloat(json, "eyesBaseSpeed")) eyesBaseSpeed = *v;
    if (auto v = jsonMemberFloat(json, "eyesSpeedVariationRange")) eyesSpeedVariationRange = *v;
}

void SkullEnemyController::init() {
    CuedBossController::init();
    cues_.attach(animator_);
    internalTimer = 0.0f;
    cues_.playLoop("IdleBothEyes");
    eyesFloatingAroundCounter = 0;
    cues_.linkEnemyKilled([this](const std::string& id) { onEyeKilled(id); });
    cues_.linkHit([this](float damage, float hpLeft) { onHit(damage, hpLeft); });
    cues_.linkDefeated([this] { onDefeated(); });
    shouldCount = true;
}

std::string SkullEnemyController::eyesSuffix() const {
    if (eyesFloatingAroundCounter == 0) return "BothEyes";
    if (eyesFloatingAroundCounter == 1) return "LeftEye";
    return "NoEyes";
}

void SkullEnemyController::move() {
    float dt = enemyDeltaTime();
    motion::driftTurn(angle, tickAngleRange, speed, random(), speedX, speedY);
    engine::Vec2 p = rectPosition_;
    engine::Vec2 next{p.x + dt * speedX, p.y + dt * speedY};
    // The test is on where the skull stands, not where it goes: it may sink one step into the
    // padding before it turns back.
    if (!isInsideAreaWithPadding(p)) next = motion::driftTurnRound(next, dt, speedX, speedY, angle);
    setRectPosition(next);
    zSort(0.0f);

    if (!shouldCount) return;
    internalTimer += dt;
    if (internalTimer >= eyesShootingInterval) {
        if (eyesFloatingAroundCounter <= 0) fireEyes();
        // Restarts even when eyes are out and nothing was fired, so the wait after the last catch
        // is what remains of the running interval: with 2 s, a catch 0.5 s into it leaves 1.5 s.
        internalTimer = 0.0f;
    }
}

void SkullEnemyController::fireEyes() {
    tracePhase("fire_eyes");
    cues_.playOnce("FireBothEyes", [this] {
        cues_.playLoop("IdleNoEyes");
        // Changed only now, so a hit during the firing animation still picks the "BothEyes" clips.
        eyesFloatingAroundCounter = 2;
        if (GameAreaManager* area = field()) {
            engine::Random& rng = random();
            // With a range of 50 and a base speed of 300, half is 25 and each eye draws its own
            // speed from 275 to 325.
            float half = eyesSpeedVariationRange / 2.0f;
            // Read when the animation ends, so the eyes leave from where the skull has drifted to
            // by then.
            engine::Vec2 p = rectPosition_;
            // Both start downward and cross: the left eye heads right, the right eye left.
            const struct { float dx; float angle; } eyes[] = {{-100.0f, -70.0f}, {100.0f, -110.0f}};
            for (const auto& e : eyes) {
                EnemyControllerBase* eye = area->spawnEnemy(eyeBallEnemyPrefab, {p.x + e.dx, p.y});
                if (!eye) continue;
                eye->setScale(eyesScale);
                if (auto* flying = dynamic_cast<SkullEyeController*>(eye))
                    flying->setSpeed(eyesBaseSpeed + rng.range(-half, half), e.angle);
            }
        }
        playSound(RELEASE_EYES_SFX_ID);
    });
}

void SkullEnemyController::onEyeKilled(const std::string& killedEnemyId) {
    if (killedEnemyId != eyeBallEnemyId) return;
    --eyesFloatingAroundCounter;
    // The count is already lowered here: the first catch takes it from 2 to 1, the second from 1
    // to 0.
    const char* respawn = eyesFloatingAroundCounter == 1 ? "RespawnLeftEye"
                          : eyesFloatingAroundCounter == 0 ? "RespawnRightEye" : nullptr;
    if (!respawn) return;
    tracePhase(respawn);
    // The idle is chosen when the respawn animation ends, so a second catch in the meantime is
    // counted.
    cues_.playOnce(respawn, [this] { cues_.playLoop(eyesFloatingAroundCounter > 0 ? "IdleLeftEye" : "IdleBothEyes"); });
}

void SkullEnemyController::onHit(float damage, float /*hpLeft*/) {
    // Pauses the shot timer without resetting it; counting goes on from the same value after the
    // hurt animation.
    shouldCount = false;
    tracePhase("hurt");
    cues_.playOnce("TakeDamage" + eyesSuffix(), [this] {
        shouldCount = true;
        cues_.playLoop("Idle" + eyesSuffix());
    });
    spawnHPLostEffect(damage);
}

void SkullEnemyController::handleDeath() {
    shouldCount = false;
    cues_.releaseOnDeath();
    // Set before the base call, so the death is handled with the name that matches the eyes still
    // out.
    deathAnimationName = "Die" + eyesSuffix();
    CuedBossController::handleDeath();
}

void SkullEnemyController::tracePhase(const char* phase) const {
    engine::Trace::emit("boss_phase", {{"boss", enemyID}, {"phase", phase}, {"eyesOut", eyesFloatingAroundCounter}});
}

} // namespace plonk
