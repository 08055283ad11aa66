// The shot a boss move fires: it flies from the flashed part of the field to the boss and, when it
// lands on a boss open to hits, hands the part's share of the field back to the play field, which
// turns it into damage. It is not an enemy: the play field does not move or catch it.
#pragma once

#include <functional>
#include <string>

#include "engine/Lifetime.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "playfield/FieldView.h"

namespace plonk {

class BossEnemyController;
class GameAreaManager;

class BossAttackProjectile : public engine::Component {
public:
    /// Closer than this to its goal, game-area units, the projectile has arrived.
    static constexpr float ARRIVAL_DISTANCE = 10.0f;
    /// Farther than this from the boss on arrival, game-area units, it misses.
    static constexpr float HIT_DISTANCE = 15.0f;
    /// Seconds the impact effect stays.
    static constexpr float EFFECT_LIFETIME = 2.0f;
    /// Sounds of the shot being fired and of its hit.
    static constexpr const char* SHOT_SFX_ID = "BossShot";
    static constexpr const char* IMPACT_SFX_ID = "BossImpact";

    /// Template shown where the projectile ends (empty: none).
    std::string attackEffectPrefab;
    bool isRunning = false;
    BossEnemyController* goalBoss = nullptr;
    /// Called with normalisedMoveArea on a hit.
    std::function<void(float)> onReachedGoal;
    /// Game-area units per second.
    float speed = 1100.0f;
    /// Area of the flashed part over the field's full area, 0..1.
    float normalisedMoveArea = 0.0f;
    engine::Vec2 goalPosition;
    /// Where game-area positions land on the canvas.
    FieldLayout layout;
    /// Parent of the impact effect; the projectile's own parent when null.
    engine::Node* effectParent = nullptr;

    void start(engine::Vec2 initialPos, BossEnemyController* boss, float normMoveArea, std::function<void(float)> onComplete);
    void update() override;
    /// One frame of flight (the Global frame time: the slow-enemies booster does not slow it).
    void step(float dt);
    engine::Vec2 position() const { return position_; }

private:
    void setPosition(engine::Vec2 p);
    void onReached();

    engine::Vec2 position_;
    engine::Vec2 startPosition_;
    engine::LifetimeToken bossToken_;
};

/// Makes the play field fire BossAttackProjectile copies of its `bossProjectile` template at its
/// current boss, their impact effects drawn above the game.
void installBossProjectile(GameAreaManager& area);

} // namespace plonk
