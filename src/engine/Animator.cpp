/*
 * Turns one animation set into a drawable component: an AnimationPlayer poses a rig, and every
 * visible part of it becomes an image quad. Each update feeds frame time to the player, and
 * drawing then reads the resulting world poses, or a saved copy while a pose is held. Without a
 * set there is no player, and updating and holding do nothing. Drawing uses the player unchecked,
 * so it must run only while isDrawable() is true.
 */
#include "engine/Animator.h"

#include <cmath>

#include "engine/App.h"
#include "engine/FrameClock.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Templates.h"

namespace engine {

namespace {
std::shared_ptr<const AnimationSet> findSet(const std::string& name) {
    App* app = App::current();
    auto set = app ? app->animations().find(name) : nullptr;
    if (!set) Log::error("Animation set not found: " + name);
    return set;
}
} // namespace

Animator::Animator(const std::string& setName) : Animator(findSet(setName)) {}

Animator::Animator(std::shared_ptr<const AnimationSet> set) {
    if (set) player_ = std::make_unique<AnimationPlayer>(std::move(set));
}

void Animator::update() {
    // Pausing stops the player itself, so its events and completions stop too, unlike holdPose,
    // which freezes only the picture.
    if (!player_ || paused) return;
    float dt = deltaTime ? deltaTime() : FrameClock::current().deltaTime();
    player_->update(dt);
}

void Animator::holdPose(bool hold) {
    if (!hold) {
        heldPose_.reset();
        return;
    }
    // A second hold keeps the first pose. Without a player nothing is stored, so poseHeld() stays
    // false.
    if (heldPose_ || !player_) return;
    const Rig& rig = player_->rig();
    heldPose_.emplace();
    for (int i = 0; i < static_cast<int>(rig.partCount()); ++i) heldPose_->push_back(rig.worldPose(i));
}

void Animator::draw(Renderer& r, const WorldTransform& w) {
    const Rig& rig = player_->rig();
    const int parts = heldPose_ ? static_cast<int>(heldPose_->size()) : static_cast<int>(rig.partCount());
    for (int i = 0; i < parts; ++i) {
        WorldPose p = heldPose_ ? (*heldPose_)[static_cast<size_t>(i)] : rig.worldPose(i);
        if (p.sprite.empty() || p.alpha <= 0.0f) continue;
        std::string file = artFile(p.sprite);
        Vec2 native = r.imageSize(file);
        // Rig y grows upwards, so it is negated here: with rigScale 2, (3, 5) becomes (6, -10).
        Vec2 local{p.position.x * rigScale, -p.position.y * rigScale};
        Quad q;
        q.position = w.apply(local);
        q.size = {native.x * p.scale.x * w.scale.x * rigScale, native.y * p.scale.y * w.scale.y * rigScale};
        // A mirrored part has a negative size; the sign must be read before abs drops it. A width
        // of -60 becomes 60 with flipX set.
        q.flipX = q.size.x < 0;
        q.flipY = q.size.y < 0;
        q.size = {std::abs(q.size.x), std::abs(q.size.y)};
        q.rotation = w.rotation + p.rotation;
        Color tint = p.tint;
        tint.a *= p.alpha * w.alpha;
        r.drawImage(file, q, tint);
    }
}

void registerAnimatorType() {
    ComponentRegistry::shared().add("Animator", [](FieldReader& f) -> std::unique_ptr<Component> {
        std::string setName = f.getReference(ReferenceKind::AnimationSet, "set");
        std::string state = f.getString("state");
        f.addReference(ReferenceKind::Clip, state, "state", setName);
        bool loop = f.getBool("loop", true);
        std::string skin = f.getString("skin");
        f.addReference(ReferenceKind::Skin, skin, "skin", setName);
        float scale = f.getFloat("scale", 1.0f);
        int order = f.getInt("order", 0);
        if (setName.empty()) f.error("an Animator needs a \"set\"");
        App* app = App::current();
        auto set = app ? app->animations().find(setName) : nullptr;
        // Without a running app the missing set goes unreported, and the Animator simply gets no
        // player.
        if (app && !set) f.error("unknown animation set \"" + setName + "\"");
        auto a = std::make_unique<Animator>(set);
        a->rigScale = scale;
        a->order = order;
        if (AnimationPlayer* p = a->player()) {
            if (!skin.empty()) p->setSkin(skin);
            if (!state.empty()) {
                if (!p->hasAnimation(state)) f.error("set \"" + setName + "\" has no clip \"" + state + "\"");
                else p->setAnimation(0, state, loop);
            }
            // Affects only later setAnimationName calls; the state started above was given its
            // loop flag directly.
            p->setLoop(loop);
        }
        return a;
    });
}

} // namespace engine
