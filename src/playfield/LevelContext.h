// The world of one level, handed to the play field and through it to everything standing on it:
// the field mask, the level's flow (pause, score, lives, boss rules), the enemy factory, the
// random source and the sound effects. The level scene fills one when it builds the field; enemies reach it through the
// field that spawned them. A missing piece is a wiring fault: the accessors report it loudly
// (an error in the log, and a stop in debug builds) instead of skipping the work.
#pragma once

#include <string>

namespace engine {
class Random;
class SoundManager;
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
    /// Where the level's sound effects play; none plays nothing (a run without sound, a test).
    engine::SoundManager* sound = nullptr;

    /// Each of these reports a piece that was never wired (reportWiringFault) and then returns
    /// none, so an optimised build goes on without the work rather than crash.
    MaskImage* fieldMask() const;
    LevelFlow* levelFlow() const;
    EnemySpawner* enemySpawner() const;
    engine::Random& rng() const;
    /// Plays a sound effect at the player's effects volume.
    void playEffect(const std::string& name) const;
    /// The music's pitch (the slow-enemies booster lowers it).
    void setMusicPitch(float pitch) const;
};

/// Reports a collaborator that was never wired: an error in the log, then a stop unless the build
/// is optimised (NDEBUG).
void reportWiringFault(const char* what);

} // namespace plonk
