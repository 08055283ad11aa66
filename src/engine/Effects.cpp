/*
 * Loads particle settings from JSON and drives two drawn effects, particles and a full-canvas
 * flash. In both, update() advances the state with an injected time source or else the frame
 * clock, and draw() only reads that state, so the number of draws does not affect the timing.
 */
#include "engine/Effects.h"

#include <nlohmann/json.hpp>

#include "engine/FrameClock.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"

namespace engine {

std::optional<ParticleSettings> loadParticleEffect(const std::string& name) {
    std::string path = "Effects/" + name;
    auto text = Resources::loadText(path);
    if (!text) return std::nullopt;
    std::string error;
    auto json = parseJsonText(*text, &error);
    auto settings = json ? parseParticleSettings(*json, path + ".json", error) : std::nullopt;
    // A JSON syntax error gets the path added here; parseParticleSettings was already given it.
    if (!settings) Log::error(json ? error : path + ".json: " + error);
    return settings;
}

ParticleSystem::ParticleSystem(ParticleSettings settings, Random& random)
    : emitter_(settings, random), spriteFile_(settings.sprite.empty() ? "" : "Art/" + settings.sprite + ".svg") {}

void ParticleSystem::update() {
    emitter_.update(deltaTime ? deltaTime() : FrameClock::current().deltaTime());
    if (destroyWhenDone && !emitter_.isAlive()) node().destroy();
}

void ParticleSystem::draw(Renderer& r, const WorldTransform& w) {
    for (const Particle& p : emitter_.particles()) {
        Vec2 at = w.apply(p.position);
        // Only the x scale counts, so particles stay square under uneven scaling.
        float size = p.size * w.scale.x;
        Color c = p.color;
        c.a *= w.alpha;
        if (spriteFile_.empty()) r.fillRect({at.x - size * 0.5f, at.y - size * 0.5f}, {size, size}, c);
        else r.drawImage(spriteFile_, {at, {size, size}, {0.5f, 0.5f}, 0.0f, false, false}, c);
    }
}

// Unscaled time by default, so a flash still plays out at time scale 0.
void FlashOverlayRenderer::update() { overlay.update(deltaTime ? deltaTime() : FrameClock::current().unscaledDeltaTime()); }

void FlashOverlayRenderer::draw(Renderer& r, const WorldTransform& w) {
    if (!overlay.isActive() || overlay.alpha() <= 0.0f) return;
    Color c = overlay.settings().color;
    c.a = overlay.alpha() * w.alpha;
    // Covers the canvas wherever the node is; of the transform, only alpha matters.
    r.fillRect({0, 0}, {static_cast<float>(CANVAS_WIDTH), static_cast<float>(CANVAS_HEIGHT)}, c);
}

} // namespace engine
