/*
 * Drives a boss through a repeating cycle of standing, attacking, vanishing, staying away and
 * reappearing. move() times both the standing and the absence with one shared internalTimer, while
 * animation events and clip endings carry the steps between: startAttacking() leads to
 * startWarping(), that to onDisappear(), and onWarpCompleted() closes the loop. The flags
 * isWarping and preparingToWarp tell move() which time limit applies, and shouldCount halts the
 * timer during the vanishing and hurt clips. A hit outside the absence cancels the step in
 * progress and works out new time limits from the hit points left.
 */
#include "enemies/NinjaBearEnemyController.h"

#include "data/JsonRead.h"
#include "enemies/BossMinions.h"
#include "engine/Animator.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "playfield/LevelFlow.h"
#include "playfield/GameAreaManager.h"
#include "playfield/MaskImage.h"

namespace plonk {

using engine::Vec2;

namespace {
/// The cloud's looping state while the bear is away.
constexpr const char* CLOUD_STATE = "Puff";
} // namespace

// A member the data lacks leaves its field unchanged. init() copies the two base times into the
// current ones, so this has to run first for the data to set the pace of the first cycle.
void NinjaBearEnemyController::populateFromJSON(const nlohmann::json& json) {
    BossEnemyController::populateFromJSON(json);
    // The warp times keep their fractions: the tiers shorten them by a tenth at a time.
    if (auto v = jsonMemberFloat(json, "warpDurationBase")) warpDurationBase = *v;
    if (auto v = jsonMemberFloat(json, "warpDurationDiff")) warpDurationDiff = *v;
    if (auto v = jsonMemberFloat(json, "warpIntervalBase")) warpIntervalBase = *v;
    if (auto v = jsonMemberFloat(json, "warpIntervalDiff")) warpIntervalDiff = *v;
    if (auto v = jsonMemberFloat(json, "minimumTravelDistance")) minimumTravelDistance = truncateToInt(*v);
    if (auto v = jsonMemberFloat(json, "shurikenScale")) shurikenScale = truncateToInt(*v);
    if (auto v = jsonMemberFloat(json, "shurikenBaseSpeed")) shurikenBaseSpeed = *v;
    if (auto v = jsonMemberFloat(json, "shurikenSpeedVariationRange")) shurikenSpeedVariationRange = *v;
    if (auto v = jsonMemberFloat(json, "shurikenLifetimeBase")) shurikenLifetimeBase = *v;
    if (auto v = jsonMemberFloat(json, "shurikenLifetimeVariationRange")) shurikenLifetimeVariationRange = *v;
}

void NinjaBearEnemyController::init() {
    BossEnemyController::init();
    preparingToWarp = isAttacking = isWarping = false;
    listeningForThrow_ = listeningForDisappear_ = false;
    internalTimer = 0.0f;
    playLoop("Idle");
    registerBossHandlers(false);
    warpTargetPosition = rectPosition_;
    shouldCount = true;
    currentWarpDuration = warpDurationBase;
    currentWarpInterval = warpIntervalBase;
    // The cloud is made once and reused if init() runs again. It hangs under the bear's own
    // parent, so the bear's position can be copied to it without conversion.
    if (!warpCloud && !warpCloudPrefab.empty() && node().parent()) {
        warpCloud = engine::TemplateLibrary::shared().instantiate(warpCloudPrefab, *node().parent());
        if (warpCloud) warpCloud->transform().position = node().transform().position;
    }
    stopCloud();
}

void NinjaBearEnemyController::move() {
    if (!shouldCount) return;
    float dt = enemyDeltaTime();
    // While preparingToWarp is set neither branch runs: the bear then leaves on the clip's event,
    // not on time.
    if (isWarping && !preparingToWarp) {
        internalTimer += dt;
        if (internalTimer >= currentWarpDuration) {
            internalTimer = 0.0f;
            onWarpCompleted();
        }
    } else if (!isWarping && !preparingToWarp) {
        internalTimer += dt;
        if (internalTimer > currentWarpInterval) {
            internalTimer = 0.0f;
            startAttacking();
        }
    }
    zSort(0.0f);
}

void NinjaBearEnemyController::startAttacking() {
    isAttacking = true;
    // Lets one ThrowShuriken event through; a second one in the same clip is ignored.
    listeningForThrow_ = true;
    playOnce("Attack", [this] {
        // Stops the timer until onDisappear() starts it again, so the vanishing clip is not timed.
        shouldCount = false;
        isAttacking = false;
        listeningForThrow_ = false;
        startWarping();
    });
}

void NinjaBearEnemyController::spawnShurikens() {
    GameAreaManager* f = field();
    if (!f || shurikenPrefab.empty()) return;
    engine::Random& rnd = random();
    for (int i = 0; i < 2; ++i) {
        EnemyControllerBase* s = f->spawnEnemy(shurikenPrefab, rectPosition_);
        if (!s) return;
        s->setScale(static_cast<float>(shurikenScale));
        // The ranges are full widths, so half goes to each side: a speed of 300 with a width of
        // 200 gives 200 to 400, and a lifetime of 4 with a width of 1 gives 3.5 to 4.5.
        float halfSpeed = shurikenSpeedVariationRange / 2.0f;
        float halfLife = shurikenLifetimeVariationRange / 2.0f;
        BossMinionHooks::bouncerSpeed(*s, shurikenBaseSpeed + rnd.range(-halfSpeed, halfSpeed), rnd.range(0.0f, 360.0f));
        BossMinionHooks::bouncerLifetime(*s, shurikenLifetimeBase + rnd.range(-halfLife, halfLife));
    }
}

void NinjaBearEnemyController::startWarping() {
    // The target is chosen now but applied in onWarpCompleted(), so the bear vanishes from its old
    // spot. With no mask it comes back where it stood.
    warpTargetPosition = fieldMask() ? fieldMask()->getRandomPositionOnUnfilledArea(
                                              rectPosition_, static_cast<float>(minimumTravelDistance), gameAreaMovementPadding)
                                        : rectPosition_;
    listeningForDisappear_ = true;
    isWarping = false;
    preparingToWarp = true;
    engine::AnimationPlayer* player = animator_ ? animator_->player() : nullptr;
    if (player && player->hasAnimation("Disappear")) playOnce("Disappear");
    else onDisappear(); // without the clip's event the bear vanishes at once
}

void NinjaBearEnemyController::HandleAnimationEvent(const std::string& name, const std::string& text) {
    BossEnemyController::HandleAnimationEvent(name, text);
    // The listening flags tie an event to its own step, so one that arrives after abortAttacking()
    // or abortWarping() does nothing.
    if (name == "ThrowShuriken" && listeningForThrow_) {
        listeningForThrow_ = false;
        spawnShurikens();
    } else if (name == "Disappear" && listeningForDisappear_) {
        onDisappear();
    }
}

void NinjaBearEnemyController::onDisappear() {
    listeningForDisappear_ = false;
    isWarping = true;
    preparingToWarp = false;
    showShadow(false);
    if (warpCloud) {
        warpCloud->transform().position = node().transform().position;
        warpCloud->transform().depth = node().transform().depth;
        warpCloud->setActive(true);
        if (auto* a = warpCloud->getComponentInChildren<engine::Animator>(); a && a->player() && a->player()->hasAnimation(CLOUD_STATE))
            a->player()->setAnimation(0, CLOUD_STATE, true);
    }
    playSound(DISAPPEAR_SFX_ID);
    shouldCount = true;
}

// Clearing isWarping makes the bear open to hits at once, and the next standing time already runs
// during the Appear clip.
void NinjaBearEnemyController::onWarpCompleted() {
    isWarping = preparingToWarp = isAttacking = false;
    showShadow(true);
    setRectPosition(warpTargetPosition);
    playOnce("Appear", [this] { playLoop("Idle"); });
    stopCloud();
    zSort(0.0f);
}

void NinjaBearEnemyController::abortWarping() {
    warpTargetPosition = rectPosition_;
    listeningForDisappear_ = false;
    showShadow(true);
    isWarping = preparingToWarp = false;
}

void NinjaBearEnemyController::abortAttacking() {
    isAttacking = false;
    listeningForThrow_ = false;
}

void NinjaBearEnemyController::onHit(float damage, float hpLeft) {
    // Leaving here also skips the base handler, so a bear that is away gets neither a hurt clip
    // nor a new pace.
    if (isWarping) return;
    if (preparingToWarp) abortWarping();
    if (isAttacking) abortAttacking();
    shouldCount = false;
    // Share of hit points lost; a level without hit points leaves the bear at its base pace.
    float f = totalHP > 0 ? 1.0f - hpLeft / static_cast<float>(totalHP) : 0.0f;
    // With the default times and 1 of 4 hit points left, f is 0.75: the absence drops from 2 to
    // 1.25 seconds and the standing time from 3 to 1.5.
    currentWarpDuration = warpDurationBase - f * warpDurationDiff;
    currentWarpInterval = warpIntervalBase - f * warpIntervalDiff;
    playOnce("Hurt", [this] {
        shouldCount = true;
        playLoop("Idle");
    });
    BossEnemyController::onHit(damage, hpLeft);
}

void NinjaBearEnemyController::onDefeated() {
    unregisterBossHandlers();
    shouldCount = false;
    if (LevelFlow* level = levelFlow()) level->bossTriggerLevelComplete();
}

void NinjaBearEnemyController::handleDeath() {
    unregisterHitHandler();
    // The cloud is a sibling of the bear, not its child, so it has to be switched off separately.
    stopCloud();
    BossEnemyController::handleDeath();
}

void NinjaBearEnemyController::showShadow(bool shown) {
    if (engine::Node* s = node().findChild(shadow)) s->setActive(shown);
}

void NinjaBearEnemyController::stopCloud() {
    if (warpCloud) warpCloud->setActive(false);
}

} // namespace plonk
