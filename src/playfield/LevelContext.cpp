/*
 * Hands out a level's pieces, with one shared check that reports a missing mask, flow or spawner,
 * while the random source and the sound have quiet fallbacks.
 */
#include "playfield/LevelContext.h"

#include <cstdlib>
#include <string>

#include "data/LevelLoadingInfoCache.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SoundManager.h"

namespace plonk {

void reportWiringFault(const char* what) {
    engine::Log::error(std::string("Wiring fault: ") + what);
#ifndef NDEBUG
    std::abort();
#endif
}

namespace {
// Returns the pointer even when it is null, so callers in an NDEBUG build still have to test it.
template <class T>
T* reported(T* piece, const char* what) {
    if (!piece) reportWiringFault(what);
    return piece;
}
} // namespace

MaskImage* LevelContext::fieldMask() const { return reported(mask, "the level has no field mask"); }
LevelFlow* LevelContext::levelFlow() const { return reported(flow, "the level has no level flow"); }
EnemySpawner* LevelContext::enemySpawner() const { return reported(spawner, "the level has no enemy factory"); }
// Returns a reference, so it falls back to the shared source and reports nothing.
engine::Random& LevelContext::rng() const { return random ? *random : engine::Random::shared(); }

void LevelContext::playEffect(const std::string& name) const {
    // The volume is read at each call, so a changed setting applies from the next effect.
    if (sound) sound->playEffect(name, LevelLoadingInfoCache::sfxVolume());
}

void LevelContext::setMusicPitch(float pitch) const {
    if (sound) sound->setMusicPitch(pitch);
}

} // namespace plonk
