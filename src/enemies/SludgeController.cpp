#include "enemies/SludgeController.h"

#include <algorithm>

#include "engine/Animator.h"
#include "geometry/FieldSize.h"
#include "playfield/GameAreaManager.h"
#include "playfield/MaskImage.h"

namespace plonk {

void SludgeController::init() {
    EnemyControllerBase::init();
    internalTimer = 0.0f;
    fadeDuration_ = shouldFade ? stayDuration : 0.0f;
    if (hasNode()) node().setAlpha(1.0f);
}

void SludgeController::move() {
    zSort(0.0f);
    float dt = enemyDeltaTime();
    internalTimer += dt;
    if (internalTimer < moveDuration) {
        // A flying web stops at the field's edge instead of landing outside the play field.
        engine::Vec2 next = rectPosition_ + speed * dt;
        float w = fieldMask() ? static_cast<float>(fieldMask()->textureWidth()) : static_cast<float>(GAME_AREA_WIDTH);
        float h = fieldMask() ? static_cast<float>(fieldMask()->textureHeight()) : static_cast<float>(GAME_AREA_HEIGHT);
        engine::Vec2 kept{std::clamp(next.x, 0.0f, w), std::clamp(next.y, 0.0f, h)};
        if (!(kept == next)) speed = {};
        setRectPosition(kept);
    }
    if (fadeDuration_ > 0.0f) node().setAlpha(std::max(0.0f, 1.0f - internalTimer / fadeDuration_));
    if (internalTimer > stayDuration) {
        if (playField) playField->removeEnemy(this);
        handleDeath();
    }
}

void SludgeController::handleDeath() {
    EnemyControllerBase::handleDeath();
    // Out of the roster for good: free the node once its death is over rather than keep hundreds
    // of hidden puddles for the rest of the level.
    if (!node().activeSelf()) {
        node().destroy();
        return;
    }
    if (engine::AnimationPlayer* player = animator_ ? animator_->player() : nullptr) {
        destroyAfterDeath_ = player->addCompletionHandler([this](const engine::TrackEntry& e) {
            if (e.name == deathAnimationName && !node().isDestroyed()) node().destroy();
        });
    }
}

} // namespace plonk
