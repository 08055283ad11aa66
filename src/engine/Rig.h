// A visual made of named parts (body, eyes, a shield ring...), each with its own pose, drawn in
// part order. Parts may hang from a parent part or trail another point at a distance.
#pragma once

#include "engine/Math.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// One part's pose, local to its parent part (or to the rig when it has none).
struct PartPose {
    Vec2 position;               ///< Canvas units.
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;       ///< Degrees, counter-clockwise.
    float alpha = 1.0f;          ///< 0 transparent .. 1 opaque, multiplied down the hierarchy.
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};  ///< Multiplied with the sprite's colours and down the hierarchy.
    std::string sprite;          ///< Art name; empty draws nothing.

    bool operator==(const PartPose&) const = default;
};

/// How a part trails a target: it is pulled along once it is further than `distance` from the
/// target and catches up with a time constant of `lag`.
struct AnchorFollow {
    /// Name of the part to trail; empty trails the rig's external anchor point instead.
    std::string target;
    /// Longest allowed gap between the part and its target. Canvas units.
    float distance = 0.0f;
    /// Time constant of the catch-up. Seconds; 0 snaps at once.
    float lag = 0.0f;

    /// The follower's next position given where it is, where its target is and the frame time.
    Vec2 step(Vec2 current, Vec2 targetPosition, float dt) const;
};

struct PartDefinition {
    std::string name;
    std::string parent;          ///< Empty for a part of the rig itself.
    PartPose setup;              ///< The pose the part has when no animation keys it.
    std::optional<AnchorFollow> follow;
};

/// Part name -> sprite. A skin replaces the setup sprites of the parts it names (a chest's reward
/// icon, a character's outfit); sprites keyed by an animation still win.
struct Skin {
    std::string name;
    std::unordered_map<std::string, std::string> sprites;
};

/// Where a part ends up after its parents are applied: rig space, alpha and tint multiplied.
struct WorldPose {
    Vec2 position;
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    float alpha = 1.0f;
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    std::string sprite;
};

/// The live state of one visual: the current pose of every part, the chosen skin and the state of
/// trailing parts. Parents always come before their children (the definition is ordered so).
class Rig {
public:
    Rig() = default;
    /// Parts must be ordered parent first; a part naming an unknown or later parent hangs from the rig.
    explicit Rig(std::vector<PartDefinition> parts);

    std::size_t partCount() const { return parts_.size(); }
    /// -1 when there is no such part.
    int partIndex(const std::string& name) const;
    const PartDefinition& definition(int index) const { return parts_[index].def; }
    PartPose& pose(int index) { return parts_[index].pose; }
    const PartPose& pose(int index) const { return parts_[index].pose; }
    /// Null when there is no such part.
    PartPose* findPose(const std::string& name);

    /// Every part back to its setup pose, with the skin's sprites.
    void resetToSetupPose();
    void setSkin(const Skin* skin);
    const std::string& skinName() const { return skinName_; }

    /// The point that trailing parts with an empty target follow. Rig space.
    void setExternalAnchor(Vec2 point) { externalAnchor_ = point; }
    Vec2 externalAnchor() const { return externalAnchor_; }
    /// Moves trailing parts towards their targets; call after the poses for the frame are set.
    void updateFollowers(float dt);
    /// Puts trailing parts back at their setup places (a respawn, a fresh copy).
    void resetFollowers();

    /// The part composed with its parents. A trailing part is placed in rig space where it trails,
    /// its animated position adding to that.
    WorldPose worldPose(int index) const;

private:
    struct Part {
        PartDefinition def;
        PartPose pose;
        int parent = -1;
        Vec2 followPosition;   // rig space, trailing parts only
    };
    std::vector<Part> parts_;
    std::unordered_map<std::string, int> byName_;
    std::string skinName_;
    std::unordered_map<std::string, std::string> skinSprites_;
    Vec2 externalAnchor_;
};

} // namespace engine
