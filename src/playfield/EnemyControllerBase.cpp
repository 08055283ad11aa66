/*
 * Shared behaviour of enemies, bosses and collectibles: placement, wall and line tests, death,
 * respawn and boss animation steps. init finds the animator and subscribes to events; handleDeath
 * marks the enemy dead and plays the death clip, whose completion shows the score and effect and
 * hides the node; onRespawnLoading later counts up to respawn, which restores the subscriptions.
 * Event handles double as flags, 0 meaning not subscribed, so registering twice adds nothing.
 * Callbacks capture this, so they must be removed before the object goes away.
 */
#include "playfield/EnemyControllerBase.h"

#include <cmath>

#include "data/JsonRead.h"
#include "playfield/BlockObstacleController.h"
#include "data/LevelLoadingInfoCache.h"
#include "data/SystemDataManager.h"
#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/FrameClock.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Trace.h"
#include "geometry/EdgesUtils.h"
#include "geometry/FieldSize.h"
#include "geometry/GeometryUtility.h"
#include "playfield/GlobalGameEvents.h"
#include "playfield/GameAreaManager.h"
#include "playfield/MaskImage.h"

namespace plonk {

EnemyControllerBase::EnemyControllerBase() = default;

// Covers an enemy deleted without onDestroy; after onDestroy the handles are already 0 and this
// does nothing.
EnemyControllerBase::~EnemyControllerBase() { unregisterChunkHandlers(); }

float EnemyControllerBase::enemyDeltaTime() {
    if (SystemDataManager::instance) return SystemDataManager::instance->getDeltaTime(DeltaTimeContext::Enemies);
    return engine::FrameClock::current().deltaTime();
}

void EnemyControllerBase::init() {
    alive = true;
    animator_ = node().getComponentInChildren<engine::Animator>();
    registerAnimationHandlers();
    // Kinds without this flag keep moving while a captured chunk is animated.
    if (shouldStopWhileChunkBouncing) registerChunkHandlers();
    zSort(0.0f);
}

void EnemyControllerBase::registerAnimationHandlers() {
    // The handle check lets respawn call this again without "playSound" events being handled
    // twice.
    if (!animator_ || !animator_->player() || animationEvents_) return;
    animationEvents_ = animator_->player()->addEventHandler(
        [this](const std::string& name, const std::string& text) { HandleAnimationEvent(name, text); });
}

void EnemyControllerBase::unregisterAnimationHandlers() {
    if (!animator_ || !animator_->player()) return;
    if (animationEvents_) animator_->player()->removeEventHandler(animationEvents_);
    if (animationCompletion_) animator_->player()->removeCompletionHandler(animationCompletion_);
    animationEvents_ = animationCompletion_ = 0;
}

void EnemyControllerBase::registerChunkHandlers() {
    if (fillStarted_) return;
    // Both callbacks merely switch shouldMove, which canMove reads. The end of a fill sets it to
    // true whatever had stopped the enemy.
    fillStarted_ = GlobalGameEvents::onSuccessfulMoveFillStartedEvent.add([this] { stopMovement(); });
    fillEnded_ = GlobalGameEvents::onSuccessfulMoveFillEndedEvent.add([this] { resumeMovement(); });
}

void EnemyControllerBase::unregisterChunkHandlers() {
    if (fillStarted_) GlobalGameEvents::onSuccessfulMoveFillStartedEvent.remove(fillStarted_);
    if (fillEnded_) GlobalGameEvents::onSuccessfulMoveFillEndedEvent.remove(fillEnded_);
    fillStarted_ = fillEnded_ = 0;
}

void EnemyControllerBase::onDestroy() {
    unregisterChunkHandlers();
    // The field holds enemies by pointer, so it has to drop this one before it is gone.
    if (playField) playField->forgetEnemy(this);
}

bool EnemyControllerBase::checkCollisionPlayer(const std::vector<engine::Vec2>& mGridEdges) {
    float r = getColliderRadius();
    // Neighbouring points form the segments, so a line of fewer than two points never collides.
    for (size_t i = 1; i < mGridEdges.size(); ++i)
        if (GeometryUtility::AALineSegmentToCircleCollision(rectPosition_, r, mGridEdges[i - 1], mGridEdges[i])) return true;
    return false;
}

bool EnemyControllerBase::checkTipCollision(const std::vector<engine::Vec2>& line) const {
    if (line.empty()) return false;
    // A tip at exactly the radius does not touch: with radius 50, distance 50 is a miss and 49.9 a
    // hit.
    return engine::Vec2::distance(rectPosition_, line.back()) < getColliderRadius();
}

engine::Vec2 EnemyControllerBase::probePoint(CollisionCheckType dir, engine::Vec2 pos) const {
    float r = getColliderRadius();
    switch (dir) {
    case CollisionCheckType::Left: return {pos.x - r, pos.y};
    case CollisionCheckType::Right: return {pos.x + r, pos.y};
    case CollisionCheckType::Top: return {pos.x, pos.y + r};
    case CollisionCheckType::Bottom: return {pos.x, pos.y - r};
    default: return pos;
    }
}

bool EnemyControllerBase::checkCollisionWithBlockObstacles(CollisionCheckType dir, engine::Vec2 pos) {
    GameAreaManager* field = playField;
    if (!field) return false;
    engine::Vec2 p = probePoint(dir, pos);
    // Dead blocks no longer act as walls.
    for (BlockObstacleController* block : field->getBlockObstacles())
        if (block && block->alive && block->checkCollisionWithPlayerTip(p)) return true;
    return false;
}

bool EnemyControllerBase::checkUnfilledAreaNoCollision(CollisionCheckType dir, engine::Vec2 vBallPos) const {
    // None is outside 1 to 5 and gives false, as does a missing mask; callers read both as a wall.
    int d = static_cast<int>(dir);
    if (d < 1 || d > 5 || !fieldMask()) return false;
    return fieldMask()->isGamePointInsideUnfilledArea(probePoint(dir, vBallPos));
}

bool EnemyControllerBase::checkGameAreaNoCollision(CollisionCheckType dir, engine::Vec2 vBallPos) const {
    int d = static_cast<int>(dir);
    if (d < 1 || d > 5 || !fieldMask()) return false;
    return fieldMask()->isGamePointInsideGameArea(probePoint(dir, vBallPos));
}

bool EnemyControllerBase::checkUnfilledAreaHorizontal(engine::Vec2 p) const {
    // Probes both sides of the circle, so the enemy fits at p when its left and right extremes are
    // both free.
    return checkUnfilledAreaNoCollision(CollisionCheckType::Left, p) && checkUnfilledAreaNoCollision(CollisionCheckType::Right, p);
}

bool EnemyControllerBase::checkUnfilledAreaVertical(engine::Vec2 p) const {
    return checkUnfilledAreaNoCollision(CollisionCheckType::Bottom, p) && checkUnfilledAreaNoCollision(CollisionCheckType::Top, p);
}

// Resolves the axes one after the other, which lets an enemy slide along a wall with one component
// reversed and the other unchanged. The velocity is changed in place, so the caller must keep it
// for the next frame.
void EnemyControllerBase::axisBounce(float dt, engine::Vec2& velocity) {
    engine::Vec2 p = rectPosition_;
    float x = p.x + dt * velocity.x;
    CollisionCheckType side = velocity.x < 0 ? CollisionCheckType::Left : CollisionCheckType::Right;
    if (!checkUnfilledAreaNoCollision(side, {x, p.y}) || checkCollisionWithBlockObstacles(side, {x, p.y})) {
        float old = velocity.x;
        velocity.x = -velocity.x;
        // Takes the step back and repeats it the other way: from x 100 at speed -50 with dt 0.1
        // the step gives 95, and subtracting 2 x 0.1 x -50 gives 105.
        x -= 2.0f * dt * old;
    }
    float y = p.y + dt * velocity.y;
    side = velocity.y < 0 ? CollisionCheckType::Bottom : CollisionCheckType::Top;
    // Tested at the x settled above, so a bounce off a side wall is already accounted for.
    if (!checkUnfilledAreaNoCollision(side, {x, y}) || checkCollisionWithBlockObstacles(side, {x, y})) {
        float old = velocity.y;
        velocity.y = -velocity.y;
        y -= 2.0f * dt * old;
    }
    setRectPosition({x, y});
}

bool EnemyControllerBase::checkEnemyShouldBeKilled(const std::vector<engine::Vec2>& filledChunk) {
    return GeometryUtility::IsPointInPolygon2(rectPosition_, filledChunk);
}

// Members that are absent keep their present value, so several objects can be applied in turn,
// with later ones overriding just what they name. Subclasses extend this and call it first.
void EnemyControllerBase::populateFromJSON(const nlohmann::json& json) {
    if (!json.is_object()) return;
    if (auto v = jsonMemberFloat(json, "scoreValue")) scoreValue = truncateToInt(*v);
    if (auto v = jsonMemberFloat(json, "scale")) setScale(*v);
    if (auto v = jsonMemberFloat(json, "colliderRadius")) colliderRadius = *v;
    // An edge index takes precedence; startX and startY are then not read.
    if (auto v = jsonMemberFloat(json, "startEdgeIndex")) {
        setRectPosition(EdgesUtils::getPositionFromStartEdgeIndex(truncateToInt(*v)));
    } else if (auto x = jsonMemberFloat(json, "startX")) {
        // "startY" must come with "startX"; a placement without it keeps y at 0.
        setRectPosition({*x, jsonMemberFloat(json, "startY").value_or(0.0f)});
    }
    if (auto v = jsonMemberFloat(json, "slowdownFactor")) slowdownFactor = *v;
    if (auto v = jsonMemberFloat(json, "slowdownDuration")) slowdownDuration = *v;
    if (auto v = jsonMemberFloat(json, "respawnTimeInterval")) respawnTimeInterval = *v;
    if (const auto* v = jsonMember(json, "ignoreForLevelCompleteCheck"); v && v->is_boolean()) ignoreForLevelCompleteCheck = v->get<bool>();
    if (const auto* v = jsonMember(json, "ignoreForLevelCompleteTracker"); v && v->is_boolean()) ignoreForLevelCompleteTracker = v->get<bool>();
}

void EnemyControllerBase::applyDefaultData() {
    // Without a data manager or a record for this id and tier, the template's values stand.
    if (!SystemDataManager::instance) return;
    if (const nlohmann::json* record = SystemDataManager::instance->getEnemyData(enemyID, LevelLoadingInfoCache::currentTier))
        populateFromJSON(*record);
}

// Scores and marks the enemy dead at once, but leaves hiding it to onDeathAnimationComplete, so
// the body stays visible while the death clip plays.
void EnemyControllerBase::handleDeath() {
    if (LevelFlow* level = levelFlow()) level->increaseScore(scoreValue);
    alive = false;
    // Otherwise the end of a fill would set shouldMove on a dead enemy; respawn subscribes again.
    if (shouldStopWhileChunkBouncing) unregisterChunkHandlers();
    engine::AnimationPlayer* player = animator_ ? animator_->player() : nullptr;
    if (player && player->hasAnimation(deathAnimationName)) {
        // One handle serves both the death and the appear clip, so the previous handler must go
        // before its handle is overwritten.
        if (animationCompletion_) player->removeCompletionHandler(animationCompletion_);
        animationCompletion_ = player->addCompletionHandler([this](const engine::TrackEntry& e) {
            if (e.name == deathAnimationName) onDeathAnimationComplete();
        });
        player->setAnimation(0, deathAnimationName, false);
    } else {
        // With no death clip there is no completion to wait for, so the remaining steps run now.
        onDeathAnimationComplete();
    }
}

void EnemyControllerBase::onDeathAnimationComplete() {
    GameAreaManager* field = playField;
    if (field && scoreValue > 0) field->spawnScore(rectPosition_, scoreValue);
    if (!deathEffectPrefab.empty()) playDeathEffect();
    // Also zeroes the handles, without which respawn would take the event handler for still
    // registered.
    unregisterAnimationHandlers();
    setVisible(false);
}

void EnemyControllerBase::playDeathEffect() {
    // The effect becomes a sibling rather than a child, because this enemy's own node is
    // deactivated right afterwards.
    engine::Node* parent = node().parent();
    if (!parent) return;
    engine::Node* effect = engine::TemplateLibrary::shared().instantiate(deathEffectPrefab, *parent);
    if (!effect) return;
    effect->transform().position = layout.toCanvas(rectPosition_);
    // Smaller depth is nearer the viewer, so the effect appears in front of the enemy.
    effect->transform().depth = node().transform().depth - 1.0f;
    engine::LifetimeToken token = effect->lifetime();
    // The effect is removed after three seconds; the token guards against its having been
    // destroyed earlier.
    node().scene().routines().after(3.0f, [effect, token] {
        if (token.alive()) effect->destroy();
    }, token);
}

void EnemyControllerBase::onRespawnLoading() {
    // Uses enemy time, so whatever slows enemies also delays their return.
    respawnTimer += enemyDeltaTime();
    if (respawnTimer >= respawnTimeInterval) respawn();
}

// Brings the enemy back where it stands; the position is not touched here. Handlers dropped at
// death are registered again, and the timer restarts from 0 for the next death.
void EnemyControllerBase::respawn() {
    alive = true;
    respawnTimer = 0.0f;
    setVisible(true);
    if (shouldStopWhileChunkBouncing) registerChunkHandlers();
    // Clears a stop left from a fill that was still running when the enemy died.
    shouldMove = true;
    if (engine::AnimationPlayer* player = animator_ ? animator_->player() : nullptr) {
        if (player->hasAnimation("Appear")) {
            if (animationCompletion_) player->removeCompletionHandler(animationCompletion_);
            animationCompletion_ = player->addCompletionHandler([this](const engine::TrackEntry& e) {
                // The handler stays registered after the clip, so the name check keeps completions
                // of later clips from restarting "Move".
                if (e.name == "Appear") onAppearAnimationComplete();
            });
            player->setAnimation(0, "Appear", false);
        }
        registerAnimationHandlers();
    }
}

void EnemyControllerBase::onAppearAnimationComplete() {
    if (engine::AnimationPlayer* player = animator_ ? animator_->player() : nullptr)
        if (player->hasAnimation("Move")) player->setAnimation(0, "Move", true);
}

void EnemyControllerBase::HandleAnimationEvent(const std::string& name, const std::string& text) {
    if (name == "playSound") playSound(text);
}

void EnemyControllerBase::playSound(const std::string& soundID) const {
    if (playField) playField->world.playEffect(soundID);
}

// setRectPosition does not update the depth, so an enemy that moves vertically needs another call
// to stay correctly sorted.
void EnemyControllerBase::zSort(float zOffset) {
    depthOffset_ = zOffset;
    node().transform().depth = rectPosition_.y + zOffset;
}

void EnemyControllerBase::setRectPosition(engine::Vec2 rectPos) {
    rectPosition_ = rectPos;
    // The game-area position is stored even without a node; the canvas position is then not set.
    if (hasNode()) node().transform().position = layout.toCanvas(rectPos);
}

void EnemyControllerBase::setScale(float s) {
    // One value scales both the collision radius and the picture, which keeps them in step: radius
    // 50 at scale 0.5 collides at 25.
    colliderRadiusModifier = s;
    if (hasNode()) node().transform().scale = {s, s};
}

void EnemyControllerBase::setVisible(bool visible) { node().setActive(visible); }

void BossEnemyController::init() {
    // A boss's hit points are the level's goal fill rate; without a level totalHP keeps its value.
    if (LevelFlow* level = levelFlow()) totalHP = level->getGoalFillRate();
    EnemyControllerBase::init();
}

void BossEnemyController::populateFromJSON(const nlohmann::json& json) {
    EnemyControllerBase::populateFromJSON(json);
    // Values above the maximum are cut: 250 becomes 200.
    if (auto v = jsonMemberFloat(json, "gameAreaMovementPadding")) gameAreaMovementPadding = std::min(*v, MAX_PADDING);
}

bool BossEnemyController::isInsideAreaWithPadding(engine::Vec2 pos) const {
    float p = gameAreaMovementPadding;
    float w = fieldMask() ? static_cast<float>(fieldMask()->textureWidth()) : static_cast<float>(GAME_AREA_WIDTH);
    float h = fieldMask() ? static_cast<float>(fieldMask()->textureHeight()) : static_cast<float>(GAME_AREA_HEIGHT);
    // Strict on all four sides: with width 1000 and padding 200, x must lie between 200 and 800,
    // and 200 itself is outside.
    return p < pos.x && pos.x < w - p && p < pos.y && pos.y < h - p;
}

void BossEnemyController::onHit(float damage, float) { spawnHPLostEffect(damage); }

void BossEnemyController::spawnHPLostEffect(float damage) const {
    // The shown number is truncated, so a loss of 12.7 appears as 12.
    if (GameAreaManager* f = field()) f->spawnHPLostEffect(rectPosition_, static_cast<int>(damage));
}

// Null for an enemy without a field or level, so callers check before use.
LevelFlow* EnemyControllerBase::levelFlow() const { return playField ? playField->world.flow : nullptr; }

MaskImage* EnemyControllerBase::fieldMask() const {
    if (!playField) {
        reportWiringFault("an enemy stands on no play field");
        return nullptr;
    }
    return playField->world.fieldMask();
}

engine::Random& EnemyControllerBase::random() const { return playField ? playField->world.rng() : engine::Random::shared(); }

void BossEnemyController::registerBossHandlers(bool countMinions) {
    // Each handle is checked separately, so a later call with countMinions true adds the missing
    // subscription and leaves the others alone.
    if (!hitHandle_) hitHandle_ = GlobalGameEvents::onBossHitEvent.add([this](float damage, float left) { onHit(damage, left); });
    if (!defeatedHandle_)
        defeatedHandle_ = GlobalGameEvents::onBossDefeatedEvent.add([this] {
            engine::Trace::emit("boss_defeated", {{"id", enemyID}});
            onDefeated();
        });
    if (countMinions && !killedHandle_)
        killedHandle_ = GlobalGameEvents::onEnemyKilledEvent.add([this](const std::string& id) { onEnemyKilled(id); });
}

// Separate from the full removal so that a boss can stop reacting to hits and still hear of its
// defeat.
void BossEnemyController::unregisterHitHandler() {
    if (hitHandle_) GlobalGameEvents::onBossHitEvent.remove(hitHandle_);
    hitHandle_ = 0;
}

void BossEnemyController::unregisterBossHandlers() {
    unregisterHitHandler();
    if (defeatedHandle_) GlobalGameEvents::onBossDefeatedEvent.remove(defeatedHandle_);
    if (killedHandle_) GlobalGameEvents::onEnemyKilledEvent.remove(killedHandle_);
    defeatedHandle_ = killedHandle_ = 0;
}

void BossEnemyController::onDestroy() {
    // The level's events outlive the boss when its scene is torn down object by object.
    unregisterBossHandlers();
    EnemyControllerBase::onDestroy();
}

void BossEnemyController::playOnce(const std::string& state, std::function<void()> then) {
    engine::AnimationPlayer* player = animator_ ? animator_->player() : nullptr;
    if (!player || !player->hasAnimation(state)) {
        // Dropped before then runs, because then may itself call playOnce and set a new pending
        // step.
        pendingState_.clear();
        pendingStep_ = nullptr;
        if (then) then();
        return;
    }
    // Registered once and shared by later playOnce calls; the pending state and step tell it what
    // to act on.
    if (!stepHandle_)
        stepHandle_ = player->addCompletionHandler([this](const engine::TrackEntry& e) {
            if (pendingState_.empty() || e.name != pendingState_) return;
            pendingState_.clear();
            // Moved out and cleared before the call, so a step that starts the next clip does not
            // have its own pending step wiped afterwards.
            auto step = std::move(pendingStep_);
            pendingStep_ = nullptr;
            if (step) step();
        });
    // With no follow-up the name stays empty and the completion is ignored.
    pendingState_ = then ? state : std::string();
    pendingStep_ = std::move(then);
    player->setAnimation(0, state, false);
}

void BossEnemyController::playLoop(const std::string& state) {
    // Dropped even when the looping state does not exist, so an earlier step cannot fire later.
    pendingState_.clear();
    pendingStep_ = nullptr;
    engine::AnimationPlayer* player = animator_ ? animator_->player() : nullptr;
    if (player && player->hasAnimation(state)) player->setAnimation(0, state, true);
}

void CollectibleControllerBase::init() {
    // Must come first, since it finds the animator used below.
    EnemyControllerBase::init();
    if (animator_ && animator_->player() && animator_->player()->hasAnimation("Idle"))
        animator_->player()->setAnimation(0, "Idle", true);
}

} // namespace plonk
