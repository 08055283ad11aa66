/*
 * Composes a visual's parts into rig space from their local poses. The constructor links parts by
 * index, callers then edit poses, updateFollowers moves the trailing parts, and worldPose combines
 * each part with its parents on demand. Followers keep their position between frames, so
 * updateFollowers must run after the frame's poses are set and before worldPose is read for
 * drawing.
 */
#include "engine/Rig.h"

#include <cmath>

namespace engine {

namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;

Vec2 rotate(Vec2 v, float degrees) {
    float r = degrees * DEGREES_TO_RADIANS;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

} // namespace

Vec2 AnchorFollow::step(Vec2 current, Vec2 targetPosition, float dt) const {
    Vec2 offset = current - targetPosition;
    float gap = offset.length();
    // Inside the radius the part stays put. Beyond it the goal is on the rim: distance 10 and
    // offset (30, 0) give target + (10, 0).
    if (gap <= distance) return current;
    // The nearest point that is close enough: the part is dragged, never pushed.
    Vec2 allowed = gap > 1e-6f ? targetPosition + offset * (distance / gap) : targetPosition;
    if (lag <= 0.0f || dt <= 0.0f) return lag <= 0.0f ? allowed : current;
    // Exponential decay makes the result independent of frame rate for a still target; dt equal to
    // lag covers about 63% of the way.
    float k = 1.0f - std::exp(-dt / lag);
    return current + (allowed - current) * k;
}

Rig::Rig(std::vector<PartDefinition> parts) {
    parts_.reserve(parts.size());
    for (auto& def : parts) {
        Part p;
        p.def = std::move(def);
        // Looked up before this part's own name is registered, so a parent index is always smaller
        // than the child's and the recursion in worldPose ends.
        if (!p.def.follow && !p.def.parent.empty()) {
            auto it = byName_.find(p.def.parent);
            if (it != byName_.end()) p.parent = it->second;
        }
        p.pose = p.def.setup;
        byName_[p.def.name] = static_cast<int>(parts_.size());
        parts_.push_back(std::move(p));
    }
    resetFollowers();
}

int Rig::partIndex(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? -1 : it->second;
}

PartPose* Rig::findPose(const std::string& name) {
    int i = partIndex(name);
    return i < 0 ? nullptr : &parts_[i].pose;
}

void Rig::resetToSetupPose() {
    for (auto& p : parts_) {
        p.pose = p.def.setup;
        auto it = skinSprites_.find(p.def.name);
        if (it != skinSprites_.end()) p.pose.sprite = it->second;
    }
}

void Rig::setSkin(const Skin* skin) {
    skinName_ = skin ? skin->name : std::string();
    skinSprites_ = skin ? skin->sprites : std::unordered_map<std::string, std::string>{};
    resetToSetupPose();
}

void Rig::updateFollowers(float dt) {
    // Part order matters: a follower trailing an earlier follower sees its new position, one
    // trailing a later follower sees last frame's.
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        Part& p = parts_[i];
        if (!p.def.follow) continue;
        const AnchorFollow& f = *p.def.follow;
        Vec2 target = externalAnchor_;
        if (!f.target.empty()) {
            int t = partIndex(f.target);
            if (t >= 0 && t != static_cast<int>(i)) target = worldPose(t).position;
        }
        p.followPosition = f.step(p.followPosition, target, dt);
    }
}

void Rig::resetFollowers() {
    for (auto& p : parts_)
        if (p.def.follow) p.followPosition = p.def.setup.position;
}

WorldPose Rig::worldPose(int index) const {
    const Part& p = parts_[index];
    WorldPose w;
    w.sprite = p.pose.sprite;
    if (p.def.follow || p.parent < 0) {
        // Only the animated offset from setup is added: follow (100, 50), setup (0, 10) and pose
        // (0, 15) give (100, 55).
        w.position = p.def.follow ? p.followPosition + p.pose.position - p.def.setup.position : p.pose.position;
        w.scale = p.pose.scale;
        w.rotation = p.pose.rotation;
        w.alpha = p.pose.alpha;
        w.tint = p.pose.tint;
        return w;
    }
    WorldPose parent = worldPose(p.parent);
    // Scale applies before rotation: parent at (10, 0), scale 2, turned 90 degrees, puts a child
    // at (3, 0) on (10, 6).
    w.position = parent.position +
                 rotate({p.pose.position.x * parent.scale.x, p.pose.position.y * parent.scale.y}, parent.rotation);
    w.scale = {parent.scale.x * p.pose.scale.x, parent.scale.y * p.pose.scale.y};
    w.rotation = parent.rotation + p.pose.rotation;
    w.alpha = parent.alpha * p.pose.alpha;
    w.tint = multiply(parent.tint, p.pose.tint);
    return w;
}

} // namespace engine
