// What the bosses ask of the minions they throw (flies, shurikens, slimes). The minion kinds are
// separate classes; each plugs its operation in here, so a boss only needs the spawned enemy.
// An operation left empty falls back to the minion's "speed" key, or does nothing.
#pragma once

#include <functional>

#include "playfield/EnemyControllerBase.h"

namespace plonk {

struct BossMinionHooks {
    /// A fly's speed, game-area units per second.
    static inline std::function<void(EnemyControllerBase&, float speed)> setFlySpeed;
    /// A bouncing minion's speed (units per second) and heading (degrees).
    static inline std::function<void(EnemyControllerBase&, float speed, float angle)> setBouncerSpeed;
    /// Seconds a bouncing minion lives, when its template lets time end it.
    static inline std::function<void(EnemyControllerBase&, float seconds)> setBouncerLifetime;
    /// Throws a slime from where it is to `target` at `speed` units per second.
    static inline std::function<void(EnemyControllerBase&, engine::Vec2 target, float speed)> throwSlime;

    static void flySpeed(EnemyControllerBase& e, float speed);
    static void bouncerSpeed(EnemyControllerBase& e, float speed, float angle);
    static void bouncerLifetime(EnemyControllerBase& e, float seconds);
    static void slimeThrow(EnemyControllerBase& e, engine::Vec2 target, float speed);
};

/// The ninja bear's throwing star: it flies straight at a fixed speed, bounces off walls on each
/// axis and, when `shouldDieAfterTime`, ends after its lifetime (staying in the roster, dead).
class ShurikenController : public EnemyControllerBase {
public:
    static constexpr const char* BOUNCE_SFX_ID = "EnemyBounce";

    /// Game-area units per second.
    float currentSpeed = 10.0f;
    /// Degrees.
    float angle = 45.0f;
    /// Seconds.
    float lifetime = 0.0f;
    float internalTimer = 0.0f;
    bool shouldDieAfterTime = true;
    engine::Vec2 velocity;

    void init() override;
    void move() override;
    void populateFromJSON(const nlohmann::json& json) override;
    void setSpeed(float speed, float angleDegrees);
    void setLifetime(float seconds) { lifetime = seconds; }
};

} // namespace plonk
