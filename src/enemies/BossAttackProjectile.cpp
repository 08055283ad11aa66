/*
 * Flies a shot to a boss frame by frame and settles the hit on arrival. start fixes the goal and
 * keeps a lifetime token of the boss; step moves the shot and, once it is close enough, hands over
 * to onReached, which calls the completion only on a hit, shows the impact and destroys the node.
 * Positions are held in game-area units and pass through layout to reach the canvas, so layout has
 * to be set before start.
 */
#include "enemies/BossAttackProjectile.h"

#include "data/LevelLoadingInfoCache.h"
#include "data/SystemDataManager.h"
#include "playfield/EnemyControllerBase.h"
#include "engine/App.h"
#include "engine/FrameClock.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Trace.h"
#include "playfield/LevelFlow.h"
#include "playfield/GameAreaManager.h"
#include "playfield/MaskImage.h"

namespace plonk {

using engine::Vec2;

namespace {
/// In front of every enemy of the container (their depths are game-area y plus at most -400).
constexpr float PROJECTILE_DEPTH = -1000.0f;

void playEffect(const char* name) {
    if (engine::App* app = engine::App::current()) app->sound().playEffect(name, LevelLoadingInfoCache::sfxVolume());
}
} // namespace

void BossAttackProjectile::start(Vec2 initialPos, BossEnemyController* boss, float normMoveArea, std::function<void(float)> onComplete) {
    startPosition_ = initialPos;
    setPosition(initialPos);
    node().transform().scale = {1.0f, 1.0f};
    node().transform().depth = PROJECTILE_DEPTH;
    normalisedMoveArea = normMoveArea;
    goalBoss = boss;
    // The boss can go away while the shot flies, so step asks this token before it uses the
    // pointer. Without a boss the goal is the start point itself, and the first step ends in a
    // miss.
    bossToken_ = boss ? boss->lifetime() : engine::LifetimeToken{};
    onReachedGoal = std::move(onComplete);
    goalPosition = boss ? boss->getRectPosition() : initialPos;
    isRunning = true;
    playEffect(SHOT_SFX_ID);
}

void BossAttackProjectile::update() {
    float dt = SystemDataManager::instance ? SystemDataManager::instance->getDeltaTime(DeltaTimeContext::Global)
                                           : engine::FrameClock::current().deltaTime();
    step(dt);
}

void BossAttackProjectile::step(float dt) {
    if (!isRunning) return;
    if (goalBoss && !bossToken_.alive()) {
        // The boss went away with the shot in the air: it lands where it was aimed, harmlessly.
        goalBoss = nullptr;
    }
    // A boss that is switched off holds the shot in the air until it is back.
    if (goalBoss && !goalBoss->node().activeInHierarchy()) return;
    if (goalBoss && goalBoss->shouldRedirectProjectile) goalPosition = goalBoss->getRectPosition();
    Vec2 to = goalPosition - position_;
    float d = to.length();
    float stepLength = speed * dt;
    // Keeps the shot from overshooting. At 1100 units per second and a dt of 0.02 a step is 22
    // units: from 100 away the offset is scaled by 0.22, from 20 away the shot lands on the goal.
    // A distance of 0 also takes the first branch, which avoids a division by zero.
    setPosition(d <= stepLength ? goalPosition : position_ + to * (stepLength / d));
    if (Vec2::distance(position_, goalPosition) < ARRIVAL_DISTANCE) onReached();
}

void BossAttackProjectile::onReached() {
    isRunning = false;
    // Measured to where the boss stands now, not to where the shot was aimed: without redirection,
    // a boss 20 units from the landing point is missed and the completion is not called.
    bool hit = goalBoss && goalBoss->isAvailableToBeHit() && onReachedGoal &&
               Vec2::distance(goalBoss->getRectPosition(), position_) < HIT_DISTANCE;
    engine::Trace::emit("boss_projectile", {{"from", {startPosition_.x, startPosition_.y}},
                                            {"area", normalisedMoveArea},
                                            {"result", hit ? "hit" : "miss"}});
    playEffect(IMPACT_SFX_ID);
    if (hit) onReachedGoal(normalisedMoveArea);
    engine::Node* parent = effectParent ? effectParent : node().parent();
    if (!attackEffectPrefab.empty() && parent) {
        if (engine::Node* effect = engine::TemplateLibrary::shared().instantiate(attackEffectPrefab, *parent)) {
            effect->transform().position = layout.toCanvas(position_);
            effect->transform().depth = PROJECTILE_DEPTH - 1.0f;
            // The effect may be destroyed before its time is up, so the delayed call checks the
            // token before it touches the node.
            engine::LifetimeToken token = effect->lifetime();
            node().scene().routines().after(EFFECT_LIFETIME, [effect, token] {
                if (token.alive()) effect->destroy();
            }, token);
        }
    }
    node().destroy();
}

void BossAttackProjectile::setPosition(Vec2 p) {
    position_ = p;
    node().transform().position = layout.toCanvas(p);
}

void installBossProjectile(GameAreaManager& area) {
    area.hooks.shootProjectile = [&area](Vec2 from, float norm, std::function<void(float)> onComplete) {
        engine::Node* made = area.enemiesContainer
                                 ? engine::TemplateLibrary::shared().instantiate(area.bossProjectile, *area.enemiesContainer)
                                 : nullptr;
        BossAttackProjectile* shot = made ? made->getComponent<BossAttackProjectile>() : nullptr;
        if (!shot) {
            engine::Log::error("Template " + area.bossProjectile + " has no BossAttackProjectile; the hit lands at once");
            if (made) made->destroy();
            onComplete(norm);
            return;
        }
        // layout and effectParent go in before start, because start already places the node on the
        // canvas.
        shot->layout = area.layout;
        shot->effectParent = area.world.flow ? area.world.flow->popUpLayer() : nullptr;
        shot->start(from, area.currentBoss, norm, std::move(onComplete));
    };
}

} // namespace plonk
