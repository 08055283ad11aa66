// A simple particle emitter: bursts and continuous streams of sprites that fly, fall, shrink and
// change colour. Logic only; the renderer draws particles().
#pragma once

#include "engine/Math.h"
#include "engine/Random.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Highest emission rate an effect file may ask for, in particles per second.
inline constexpr float MAX_PARTICLE_RATE = 10000.0f;
/// Largest burst and pool an effect file may ask for, in particles.
inline constexpr int MAX_PARTICLE_COUNT = 10000;

struct ParticleSettings {
    std::string sprite;               ///< Art drawn for every particle.
    int burstCount = 0;               ///< Particles released at once by play().
    float rate = 0.0f;                ///< Particles per second while emitting.
    float emitDuration = 0.0f;        ///< Seconds of continuous emission; 0 emits until stop().
    float lifetimeMin = 1.0f;         ///< Seconds.
    float lifetimeMax = 1.0f;         ///< Seconds.
    float speedMin = 0.0f;            ///< Canvas units per second.
    float speedMax = 0.0f;            ///< Canvas units per second.
    float angleMin = 0.0f;            ///< Degrees, 0 along +x, counter-clockwise.
    float angleMax = 360.0f;          ///< Degrees.
    float spawnRadius = 0.0f;         ///< Canvas units around the origin.
    Vec2 gravity;                     ///< Canvas units per second squared.
    float startSize = 10.0f;          ///< Canvas units.
    float endSize = 10.0f;            ///< Canvas units.
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    int maxParticles = 256;           ///< New particles are dropped beyond this.
};

/// Strict reading of an effect file's object; the error names the file and the key.
std::optional<ParticleSettings> parseParticleSettings(const nlohmann::json& value, const std::string& fileName,
                                                      std::string& error);

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0.0f;       ///< Seconds lived.
    float lifetime = 1.0f;  ///< Seconds it lives in all.
    float size = 0.0f;
    Color color;
};

class ParticleEmitter {
public:
    /// The random source must outlive the emitter.
    ParticleEmitter(ParticleSettings settings, Random& random);

    /// Releases the burst and starts continuous emission (when the rate is above 0).
    void play(Vec2 origin);
    /// Ends emission; live particles fly on until they die.
    void stop();
    void clear();
    /// Where new particles appear; live ones are not moved.
    void setOrigin(Vec2 origin) { origin_ = origin; }

    void update(float dt);

    const std::vector<Particle>& particles() const { return particles_; }
    bool isEmitting() const { return emitting_; }
    /// Emitting or with live particles: the effect can be removed once this is false.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    const ParticleSettings& settings() const { return settings_; }

private:
    void spawn();

    ParticleSettings settings_;
    Random* random_;
    std::vector<Particle> particles_;
    Vec2 origin_;
    bool emitting_ = false;
    float emitTime_ = 0.0f;
    float emitDebt_ = 0.0f;  // fractional particles carried to the next frame
};

} // namespace engine
