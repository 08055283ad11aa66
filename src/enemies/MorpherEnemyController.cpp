/*
 * Alternates between standing for warpInterval seconds and sliding to a chosen point.
 * startWarping() picks the destination and the slide's duration, then waits for the "PreMorph"
 * clip, whose end calls onPreMorphComplete() to let the slide begin. While sliding, move()
 * advances the position, drops shadows by distance and ends the warp by time. A grid change that
 * captures the destination aborts the warp where the morpher is. isWarping and preparingToWarp are
 * both set during the preparation, so preparingToWarp has to be tested first.
 */
#include "enemies/MorpherEnemyController.h"

#include "data/JsonRead.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "playfield/GameAreaManager.h"
#include "playfield/MaskImage.h"

namespace plonk {

void MorpherEnemyController::populateFromJSON(const nlohmann::json& json) {
    EnemyControllerBase::populateFromJSON(json);
    if (!json.is_object()) return;
    if (auto v = jsonMemberFloat(json, "speed")) speed = *v;
    if (auto v = jsonMemberFloat(json, "waitTime")) warpInterval = *v;
    if (auto v = jsonMemberFloat(json, "gapBetweenShadows")) gapBetweenShadows = *v;
    if (auto v = jsonMemberFloat(json, "minimumTravelDistance")) minimumTravelDistance = *v;
    auto fx = jsonMemberFloat(json, "firstWarpX");
    auto fy = jsonMemberFloat(json, "firstWarpY");
    // The first destination counts only when both coordinates are given; a single one is ignored.
    if (fx && fy) {
        initialWarpPosition = {*fx, *fy};
        hasInitialWarpPosition = true;
    }
}

void MorpherEnemyController::init() {
    EnemyControllerBase::init();
    isWarping = false;
    warpInternalTimer = 0.0f;
    // Until the first warp the destination is where it stands, so a capture elsewhere does not
    // abort a warp that never started.
    warpingPosition = getRectPosition();
}

void MorpherEnemyController::move() {
    // The timer stands still during "PreMorph", so the slide gets its full duration however long
    // the clip is.
    if (preparingToWarp) return;
    float dt = enemyDeltaTime();
    if (isWarping) {
        warpInternalTimer += dt;
        updatePositionWhileWarping(dt);
        // The slide ends by its duration, not by reaching the point; finishWarping() then covers
        // any distance still left.
        if (warpInternalTimer >= warpDuration) {
            warpInternalTimer = 0.0f;
            finishWarping();
            isWarping = false;
        }
        zSort(0.0f);
    } else {
        warpInternalTimer += dt;
        if (warpInternalTimer > warpInterval) {
            warpInternalTimer = 0.0f;
            startWarping();
        }
    }
}

void MorpherEnemyController::startWarping() {
    engine::Vec2 p = getRectPosition();
    MaskImage* mask = fieldMask();
    // Without a mask the destination is the current position, which gives a warp of no length.
    auto randomFree = [&] { return mask ? mask->getRandomPositionOnUnfilledArea(p, minimumTravelDistance, 0.0f) : p; };
    if (hasInitialWarpPosition) {
        // The level's own first destination is used once, and replaced by a random free point if
        // it has been captured by then.
        warpingPosition = mask && mask->isGamePointInsideFilledArea(initialWarpPosition) ? randomFree() : initialWarpPosition;
        hasInitialWarpPosition = false;
    } else {
        warpingPosition = randomFree();
    }
    // A morpher that cannot move arrives at once rather than standing still forever.
    warpDuration = speed > 0.0f ? engine::Vec2::distance(p, warpingPosition) / speed : 0.0f;
    movementAmountCounter = 0.0f;
    isWarping = preparingToWarp = true;

    engine::AnimationPlayer* player = animator_ ? animator_->player() : nullptr;
    if (player && player->hasAnimation("PreMorph")) {
        // Drops any earlier handler first, since preMorphCompletion_ can hold only one handle and
        // the older one could no longer be removed.
        stopListening();
        preMorphCompletion_ = player->addCompletionHandler([this](const engine::TrackEntry& e) {
            if (e.name == "PreMorph") onPreMorphComplete();
        });
        player->setAnimation(0, "PreMorph", false);
    } else {
        // Nothing to wait for: the slide starts now.
        onPreMorphComplete();
    }
}

void MorpherEnemyController::onPreMorphComplete() {
    // Removes the handler that may have called this, so that a later clip's end does not start
    // another slide.
    stopListening();
    if (engine::AnimationPlayer* player = animator_ ? animator_->player() : nullptr)
        player->setAnimation(0, "Morph", true);
    playSound(TELEPORT_SFX_ID);
    isWarping = true;
    preparingToWarp = false;
}

void MorpherEnemyController::stopListening() {
    // A zero handle means nothing is registered, which makes this harmless to call from every path
    // that ends the preparation.
    if (!preMorphCompletion_) return;
    if (engine::AnimationPlayer* player = animator_ ? animator_->player() : nullptr) player->removeCompletionHandler(preMorphCompletion_);
    preMorphCompletion_ = 0;
}

void MorpherEnemyController::updatePositionWhileWarping(float dt) {
    engine::Vec2 p = getRectPosition();
    float step = speed * dt;
    engine::Vec2 to = warpingPosition - p;
    float d = to.length();
    // The last step is cut to land on the destination instead of passing it, and the zero test
    // keeps the division from a zero length.
    setRectPosition(d <= step || d == 0.0f ? warpingPosition : p + to * (step / d));
    movementAmountCounter += step;
    if (movementAmountCounter >= gapBetweenShadows) {
        // The surplus is dropped, not carried over: with a gap of 120 and steps of 50, a shadow
        // falls after every 150 units. One frame leaves at most one.
        movementAmountCounter = 0.0f;
        spawnClone();
    }
}

void MorpherEnemyController::spawnClone() {
    GameAreaManager* field = playField;
    if (!field || clonePrefab.empty()) return;
    if (!engine::TemplateLibrary::shared().has(clonePrefab)) {
        engine::Log::error("Morpher shadow template not found = " + clonePrefab);
        // Clearing the name means the missing template is reported once, not at every gap.
        clonePrefab.clear();
        return;
    }
    if (EnemyControllerBase* shadow = field->spawnEnemy(clonePrefab, getRectPosition())) shadow->setScale(getScale());
}

void MorpherEnemyController::finishWarping() {
    if (engine::AnimationPlayer* player = animator_ ? animator_->player() : nullptr)
        if (player->hasAnimation("Idle")) player->setAnimation(0, "Idle", true);
    setRectPosition(warpingPosition);
}

void MorpherEnemyController::abortWarping() {
    // A capture during "PreMorph" must not start the slide when the clip ends.
    stopListening();
    // Must come before finishWarping(), which moves the morpher to warpingPosition; this way it
    // stays where the capture caught it.
    warpingPosition = getRectPosition();
    warpInternalTimer = 0.0f;
    finishWarping();
    isWarping = preparingToWarp = false;
}

void MorpherEnemyController::handleGridChange() {
    // After an arrival the destination is the morpher's own place, so a capture there while it
    // stands also comes through here and restarts the wait.
    if (fieldMask() && fieldMask()->isGamePointInsideFilledArea(warpingPosition)) abortWarping();
}

void MorpherEnemyController::handleDeath() {
    // Otherwise the end of "PreMorph" could still start the slide of a dead morpher.
    stopListening();
    EnemyControllerBase::handleDeath();
}

} // namespace plonk
