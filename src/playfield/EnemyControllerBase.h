// The base of everything on the play field that is not the player: roaming enemies, bosses and
// their pieces, obstacles, projectiles and collectibles. It holds the data every enemy carries,
// applies its parameters from the tier's enemy record and the level's placement, and gives the
// wall tests, the line tests, catching, death, respawn and depth sorting that every kind shares.
// Enemies live in game-area space (origin lower-left, y up, one unit per mask texel); their
// node is placed on the canvas through the field layout.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Event.h"
#include "engine/Node.h"
#include "playfield/FieldView.h"

namespace engine {
class Animator;
class Random;
struct TrackEntry;
}

namespace plonk {

class GameAreaManager;
class LevelFlow;
class MaskImage;

/// The probe point of a wall test: the centre moved by the effective radius toward a side.
enum class CollisionCheckType { None = 0, Centre = 1, Left = 2, Right = 3, Top = 4, Bottom = 5 };

class EnemyControllerBase : public engine::Component {
public:
    EnemyControllerBase();
    ~EnemyControllerBase() override;

    // Per-template fields (set by the template's data, through readEnemyTemplateFields of
    // EnemyKinds.h) and parameters (set by enemy records and placements), in the order the enemy
    // data lists them.
    std::string enemyID;
    bool shouldDamagePlayerWhenHit = true;
    bool shouldReducePlayerLife = true;
    bool shouldStopPlayer = false;
    bool shouldSlowDownPlayer = false;
    bool canBeKilled = true;
    bool shouldStopWhileChunkBouncing = false;
    /// Share of the player's speed removed by a slowing hit.
    float slowdownFactor = 0.5f;
    /// Seconds a slowing hit lasts.
    float slowdownDuration = 1.0f;
    int scoreValue = 0;
    /// Collision radius before scaling, game-area units.
    float colliderRadius = 50.0f;
    /// The enemy's current scale; the effective radius is colliderRadius x this.
    float colliderRadiusModifier = 1.0f;
    bool shouldRespawn = false;
    /// Seconds from death to respawn.
    float respawnTimeInterval = 4.0f;
    float respawnTimer = 0.0f;
    bool ignoreForLevelCompleteCheck = false;
    bool ignoreForLevelCompleteTracker = false;
    /// Template copied where the enemy died (empty: none).
    std::string deathEffectPrefab;
    std::string deathAnimationName = "Death";
    bool shouldMove = true;
    bool alive = true;
    /// The play field this enemy stands on, and through it the level; set by the factory before
    /// the enemy wakes. None for an enemy built on its own (a test of one enemy).
    GameAreaManager* playField = nullptr;
    GameAreaManager* field() const { return playField; }
    /// The level the play field is played in, or none.
    LevelFlow* levelFlow() const;
    /// The field's mask. A missing field or mask is a wiring fault (reportWiringFault).
    MaskImage* fieldMask() const;
    /// The level's random source (the run's shared one without a field).
    engine::Random& random() const;

    /// Where game-area positions land on the canvas.
    FieldLayout layout;

    // The overridable operations. Subclasses call the base version first.
    virtual void init();
    /// One frame of behaviour; the base does nothing.
    virtual void move() {}
    /// Whether the enemy touches the player's line (the line's grid points, start to tip).
    virtual bool checkCollisionPlayer(const std::vector<engine::Vec2>& mGridEdges);
    virtual bool checkCollisionWithBlockObstacles(CollisionCheckType dir, engine::Vec2 pos);
    virtual void handleDeath();
    /// Whether a capture of this polygon catches the enemy (its centre inside the polygon).
    virtual bool checkEnemyShouldBeKilled(const std::vector<engine::Vec2>& filledChunk);
    /// Told after a capture that did not catch it.
    virtual void handleGridChange() {}
    /// Told that it has hit the player's line.
    virtual void handleEnemyHit() {}
    virtual void populateFromJSON(const nlohmann::json& json);
    /// Applies the tier's enemy record for enemyID, when there is one.
    virtual void applyDefaultData();
    virtual bool canMove() const { return alive && shouldMove; }
    virtual void respawn();
    /// One frame of a dead respawning enemy.
    virtual void onRespawnLoading();

    void stopMovement() { shouldMove = false; }
    void resumeMovement() { shouldMove = true; }
    /// Depth = game-area y + offset: enemies lower on the field are drawn in front.
    void zSort(float zOffset = 0.0f);
    engine::Vec2 getRectPosition() const { return rectPosition_; }
    void setRectPosition(engine::Vec2 rectPos);
    float getScale() const { return colliderRadiusModifier; }
    void setScale(float s);
    float getColliderRadius() const { return colliderRadius * colliderRadiusModifier; }
    void playSound(const std::string& soundID) const;
    bool isAlive() const { return alive; }
    bool shouldIgnoreForLevelCompleteCheck() const { return ignoreForLevelCompleteCheck; }
    bool shouldIgnoreForLevelCompleteTracker() const { return ignoreForLevelCompleteTracker; }

    // Wall tests: true means free, false a wall.
    engine::Vec2 probePoint(CollisionCheckType dir, engine::Vec2 pos) const;
    bool checkGameAreaNoCollision(CollisionCheckType dir, engine::Vec2 vBallPos) const;
    bool checkUnfilledAreaNoCollision(CollisionCheckType dir, engine::Vec2 vBallPos) const;
    bool checkUnfilledAreaHorizontal(engine::Vec2 vBallPos) const;
    bool checkUnfilledAreaVertical(engine::Vec2 vBallPos) const;
    /// The axis bounce of walking enemies: moves by dt x velocity, reversing a component that
    /// would enter a wall or a block obstacle.
    void axisBounce(float dt, engine::Vec2& velocity);
    /// The tip test: only the line's last point counts.
    bool checkTipCollision(const std::vector<engine::Vec2>& line) const;

    /// Raised on the enemy's animation events: "playSound" plays the sound named by the text.
    virtual void HandleAnimationEvent(const std::string& name, const std::string& text);
    void onDeathAnimationComplete();
    void playDeathEffect();
    void onAppearAnimationComplete();

    /// The enemy's skeletal animation, when it has one.
    engine::Animator* animator() const { return animator_; }
    /// Frame time of enemies (the Enemies context, scaled by the slow-enemies booster).
    static float enemyDeltaTime();

    void onDestroy() override;

protected:
    void setVisible(bool visible);
    void registerAnimationHandlers();
    void unregisterAnimationHandlers();
    void registerChunkHandlers();
    void unregisterChunkHandlers();

    engine::Vec2 rectPosition_;
    float depthOffset_ = 0.0f;
    engine::Animator* animator_ = nullptr;

private:
    engine::EventHandle animationEvents_ = 0;
    engine::EventHandle animationCompletion_ = 0;
    engine::EventHandle fillStarted_ = 0;
    engine::EventHandle fillEnded_ = 0;
};

/// The shared base of bosses.
class BossEnemyController : public EnemyControllerBase {
public:
    static constexpr float MAX_PADDING = 200.0f;

    /// Art shown as the level goal in the HUD on boss levels.
    std::string goalIconSprite;
    /// The boss projectile follows the boss while it flies.
    bool shouldRedirectProjectile = true;
    /// Margin in which roaming bosses turn back, game-area units.
    float gameAreaMovementPadding = 200.0f;
    int totalHP = 0;

    virtual bool isAvailableToBeHit() const { return true; }
    void init() override;
    void populateFromJSON(const nlohmann::json& json) override;
    bool isInsideAreaWithPadding() const { return isInsideAreaWithPadding(rectPosition_); }
    bool isInsideAreaWithPadding(engine::Vec2 pos) const;

    /// A boss move took `damage` hit points and `hpLeft` remain; the base shows the loss.
    virtual void onHit(float damage, float hpLeft);
    /// Hit points reached 0.
    virtual void onDefeated() {}
    /// An enemy was caught (its id); for bosses that count their minions.
    virtual void onEnemyKilled(const std::string& killedEnemyId) { (void)killedEnemyId; }
    void onDestroy() override;

protected:
    /// Listens for hits and defeat, and for caught enemies when the boss counts minions.
    void registerBossHandlers(bool countMinions);
    void unregisterBossHandlers();
    void unregisterHitHandler();
    /// The floating -damage number at the boss's place.
    void spawnHPLostEffect(float damage) const;
    /// Plays a state once on track 0 and runs `then` when it completes; a state missing from the
    /// animation runs `then` at once. A later playOnce or playLoop drops the pending step (a state
    /// replaced before its end never completes).
    void playOnce(const std::string& state, std::function<void()> then = {});
    void playLoop(const std::string& state);

private:
    engine::EventHandle hitHandle_ = 0;
    engine::EventHandle defeatedHandle_ = 0;
    engine::EventHandle killedHandle_ = 0;
    engine::EventHandle stepHandle_ = 0;
    std::string pendingState_;
    std::function<void()> pendingStep_;
};

/// Standing things on the field (blocks, spikes, poo, fire pits): they touch the line at its tip.
class ObstacleController : public EnemyControllerBase {
public:
    bool checkCollisionPlayer(const std::vector<engine::Vec2>& mGridEdges) override { return checkTipCollision(mGridEdges); }
};

/// Chests and fruit.
class CollectibleControllerBase : public EnemyControllerBase {
public:
    void init() override;
};

} // namespace plonk
