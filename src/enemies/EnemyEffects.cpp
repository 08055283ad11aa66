/*
 * Shows a template at an enemy's place for a set time and then destroys it.
 */
#include "enemies/EnemyEffects.h"

#include "playfield/EnemyControllerBase.h"
#include "engine/Scene.h"
#include "engine/Templates.h"

namespace plonk {

engine::Node* spawnTimedEffect(const EnemyControllerBase& at, const std::string& templateName, float seconds) {
    if (templateName.empty()) return nullptr;
    // The effect becomes a sibling of the enemy, not its child, so it can stay when the enemy's
    // node goes.
    engine::Node* parent = at.node().parent();
    if (!parent) return nullptr;
    engine::Node* effect = engine::TemplateLibrary::shared().instantiate(templateName, *parent);
    if (!effect) return nullptr;
    effect->transform().position = at.layout.toCanvas(at.getRectPosition());
    // A lower depth is nearer the front, so the effect covers the enemy.
    effect->transform().depth = at.node().transform().depth - 1.0f;
    effect->transform().scale = at.node().transform().scale;
    engine::LifetimeToken token = effect->lifetime();
    at.node().scene().routines().after(seconds, [effect, token] {
        if (token.alive()) effect->destroy();
    }, token);
    return effect;
}

} // namespace plonk
