/*
 * Reads particle settings from JSON and runs a pool of particles with them. play() sets the
 * origin, fires the burst and restarts the steady stream if there is a rate; update() then ages
 * the living, removes the expired and spawns what the rate has earned. Burst and stream both go
 * through spawn() and stop at maxParticles. stop() ends the stream but leaves living particles to
 * run out, while clear() removes them too.
 */
#include "engine/ParticleEmitter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;

bool readColor(const nlohmann::json& v, Color& out) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
    for (const auto& c : v)
        if (!c.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
    return true;
}

} // namespace

// Keys that are absent keep the defaults of ParticleSettings. The first problem ends the parse
// with an empty result and a message naming the file; on success error is left untouched.
std::optional<ParticleSettings> parseParticleSettings(const nlohmann::json& value, const std::string& fileName,
                                                      std::string& error) {
    ParticleSettings s;
    if (!value.is_object()) {
        error = fileName + ": expected an object";
        return std::nullopt;
    }
    struct NumberKey {
        const char* key;
        float* field;
    };
    const NumberKey numbers[] = {
        {"rate", &s.rate},           {"emitDuration", &s.emitDuration}, {"lifetimeMin", &s.lifetimeMin},
        {"lifetimeMax", &s.lifetimeMax}, {"speedMin", &s.speedMin},    {"speedMax", &s.speedMax},
        {"angleMin", &s.angleMin},   {"angleMax", &s.angleMax},         {"spawnRadius", &s.spawnRadius},
        {"startSize", &s.startSize}, {"endSize", &s.endSize},
    };
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        const auto& v = it.value();
        auto bad = [&](const char* what) {
            error = fileName + ": " + key + ": " + what;
            return std::nullopt;
        };
        bool done = false;
        for (const auto& n : numbers) {
            if (key != n.key) continue;
            if (!v.is_number()) return bad("expected a number");
            *n.field = v.get<float>();
            done = true;
        }
        if (done) continue;
        if (key == "sprite") {
            if (!v.is_string()) return bad("expected a text");
            s.sprite = v.get<std::string>();
        } else if (key == "burstCount" || key == "maxParticles") {
            if (!v.is_number_integer() || v.get<int>() < 0) return bad("expected a whole number, 0 or more");
            (key == "burstCount" ? s.burstCount : s.maxParticles) = v.get<int>();
        } else if (key == "gravity") {
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                return bad("expected an array of two numbers");
            s.gravity = {v[0].get<float>(), v[1].get<float>()};
        } else if (key == "startColor" || key == "endColor") {
            if (!readColor(v, key == "startColor" ? s.startColor : s.endColor))
                return bad("expected an array of three or four numbers from 0 to 1");
        } else {
            // An unknown key is an error, so a misspelt one does not silently leave a default in
            // place.
            error = fileName + ": unknown key \"" + key + "\"";
            return std::nullopt;
        }
    }
    // Written as a negated range, so a NaN rate is refused as well; tests for too low or too high
    // would let it through.
    if (!(s.rate >= 0.0f && s.rate <= MAX_PARTICLE_RATE) || s.burstCount > MAX_PARTICLE_COUNT || s.maxParticles > MAX_PARTICLE_COUNT) {
        error = fileName + ": rate must be 0 to " + std::to_string(static_cast<int>(MAX_PARTICLE_RATE)) +
                " a second, burstCount and maxParticles at most " + std::to_string(MAX_PARTICLE_COUNT);
        return std::nullopt;
    }
    // Checked after the loop, since a minimum and its maximum may come in either order or from the
    // defaults. update() divides by the lifetime, so it must be above 0.
    if (s.lifetimeMax < s.lifetimeMin || s.speedMax < s.speedMin || s.lifetimeMin <= 0.0f) {
        error = fileName + ": lifetimes must be above 0 and every minimum at most its maximum";
        return std::nullopt;
    }
    return s;
}

// Only the address of random is kept, so it must outlive the emitter.
ParticleEmitter::ParticleEmitter(ParticleSettings settings, Random& random)
    : settings_(std::move(settings)), random_(&random) {}

void ParticleEmitter::play(Vec2 origin) {
    origin_ = origin;
    // Living particles from an earlier play() stay and take up room: with 90 alive, a limit of 100
    // and a burst of 30, only 10 appear.
    for (int i = 0; i < settings_.burstCount && static_cast<int>(particles_.size()) < settings_.maxParticles; ++i) spawn();
    emitting_ = settings_.rate > 0.0f;
    emitTime_ = 0.0f;
    emitDebt_ = 0.0f;
}

void ParticleEmitter::stop() { emitting_ = false; }

void ParticleEmitter::clear() {
    emitting_ = false;
    particles_.clear();
}

void ParticleEmitter::spawn() {
    if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
    Particle p;
    float angle = random_->range(settings_.angleMin, settings_.angleMax) * DEGREES_TO_RADIANS;
    float speed = random_->range(settings_.speedMin, settings_.speedMax);
    Vec2 dir{std::cos(angle), std::sin(angle)};
    p.position = origin_;
    if (settings_.spawnRadius > 0.0f) {
        float a = random_->range(0.0f, 360.0f) * DEGREES_TO_RADIANS;
        // A value of 0.25 gives half the radius, and the circle of half the radius covers a
        // quarter of the disc.
        float r = settings_.spawnRadius * std::sqrt(random_->value());  // even over the disc
        p.position += Vec2{std::cos(a), std::sin(a)} * r;
    }
    p.velocity = dir * speed;
    p.lifetime = random_->range(settings_.lifetimeMin, settings_.lifetimeMax);
    p.size = settings_.startSize;
    p.color = settings_.startColor;
    particles_.push_back(p);
}

void ParticleEmitter::update(float dt) {
    if (dt <= 0.0f) return;
    for (auto& p : particles_) {
        p.age += dt;
        // Exact for constant gravity, so the path does not depend on the frame rate.
        p.position += p.velocity * dt + settings_.gravity * (0.5f * dt * dt);
        // Comes after the position step, which needs the velocity from the start of the frame.
        // From rest under gravity 10, one step of 1 s and two of 0.5 s both move 5.
        p.velocity += settings_.gravity * dt;
        float t = std::min(p.age / p.lifetime, 1.0f);
        p.size = settings_.startSize + (settings_.endSize - settings_.startSize) * t;
        p.color = Color::lerp(settings_.startColor, settings_.endColor, t);
    }
    // Removed before spawning, so the expired make room in the pool; new particles first age on
    // the next update.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!emitting_) return;
    float span = dt;
    if (settings_.emitDuration > 0.0f) {
        // The last frame counts only in part: with emitDuration 1, emitTime_ 0.9 and dt 0.3, span
        // is 0.1.
        span = std::min(dt, settings_.emitDuration - emitTime_);
        emitTime_ += dt;
        if (emitTime_ >= settings_.emitDuration) emitting_ = false;
    }
    // The fraction carries over: at rate 10, a dt of 0.25 adds 2.5, so two spawn and 0.5 waits for
    // the next frame.
    emitDebt_ += std::max(span, 0.0f) * settings_.rate;
    // The tolerance keeps ten frames of a tenth of a second at ten a second from making nine.
    while (emitDebt_ >= 1.0f - 1e-4f) {
        // Once the pool is full the rest of the debt is dropped: what cannot be shown is not owed.
        if (static_cast<int>(particles_.size()) >= settings_.maxParticles) {
            emitDebt_ = 0.0f;
            break;
        }
        emitDebt_ -= 1.0f;
        spawn();
    }
}

} // namespace engine
