// The world of one level, handed to the play field and through it to everything standing on it:
// the field mask, the level's flow (pause, score, lives, boss rules), the enemy factory and the
// random source. The level scene fills one when it builds the field; enemies reach it through the
// field that spawned them. A missing piece is a wiring fault: the accessors report it loudly
// (an error in the log, and a stop in debug builds) instead of skipping the work.
#pragma once

namespace engine {
class Random;
}

namespace plonk {

class EnemySpawner;
class LevelFlow;
class MaskImage;

struct LevelContext {
    MaskImage* mask = nullptr;
    LevelFlow* flow = nullptr;
    EnemySpawner* spawner = nullptr;
    /// The run's one random source; the shared one unless a test hands its own.
    engine::Random* random = nullptr;

    /// Each of these reports a piece that was never wired (reportWiringFault) and then returns
    /// none, so an optimised build goes on without the work rather than crash.
    MaskImage* fieldMask() const;
    LevelFlow* levelFlow() const;
    EnemySpawner* enemySpawner() const;
    engine::Random& rng() const;
};

/// Reports a collaborator that was never wired: an error in the log, then a stop unless the build
/// is optimised (NDEBUG).
void reportWiringFault(const char* what);

} // namespace plonk
