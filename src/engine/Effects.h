// Drawn effects: a particle system (an emitter from content/Effects/<name>.json, drawn around its
// node) and a full-canvas flash overlay.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/FlashOverlay.h"
#include "engine/Node.h"
#include "engine/ParticleEmitter.h"

namespace engine {

/// Reads an effect file by name ("CaptureSparkle" is content/Effects/CaptureSparkle.json); none
/// (and an error logged) when it is missing or malformed.
std::optional<ParticleSettings> loadParticleEffect(const std::string& name);

class ParticleSystem : public Component {
public:
    /// Particles move in the node's local space; the emitter draws from the shared random source.
    explicit ParticleSystem(ParticleSettings settings, Random& random = Random::shared());

    ParticleEmitter& emitter() { return emitter_; }
    /// Releases a burst (and starts continuous emission) at a point of the node's space.
    void play(Vec2 localOrigin = {}) { emitter_.play(localOrigin); }
    /// Destroys the node once the effect has played out (for fire-and-forget bursts).
    bool destroyWhenDone = false;
    /// Frame time source; the scaled frame time by default.
    std::function<float()> deltaTime;
    int order = 0;

    void update() override;
    bool isDrawable() const override { return true; }
    int sortingOrder() const override { return order; }
    void draw(Renderer& r, const WorldTransform& w) override;

private:
    ParticleEmitter emitter_;
    std::string spriteFile_;
};

class FlashOverlayRenderer : public Component {
public:
    explicit FlashOverlayRenderer(FlashSettings settings = {}) : overlay(settings) {}
    FlashOverlay overlay;
    std::function<float()> deltaTime;
    int order = 1000;

    void update() override;
    bool isDrawable() const override { return true; }
    int sortingOrder() const override { return order; }
    void draw(Renderer& r, const WorldTransform& w) override;
};

} // namespace engine
