// Keyframe animation data: the clips of one visual together with its parts and skins, read from a
// file under content/Animations/ (format in content/Animations/README.md).
#pragma once

#include "engine/Math.h"
#include "engine/Rig.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// How a value moves from one key to the next.
enum class Interpolation { Linear, Stepped, InOutQuad };

template <typename T>
struct Keyframe {
    float time = 0.0f;  ///< Seconds from the start of the clip.
    T value{};
    Interpolation interpolation = Interpolation::Linear;
};

/// The keys of one part in one clip; an empty list leaves that property at the setup pose.
struct PartTimeline {
    std::string part;
    std::vector<Keyframe<Vec2>> position;
    std::vector<Keyframe<Vec2>> scale;
    std::vector<Keyframe<float>> rotation;
    std::vector<Keyframe<float>> alpha;
    std::vector<Keyframe<Color>> tint;
    std::vector<Keyframe<std::string>> sprite;  ///< Always stepped.
};

/// A named moment of a clip (a sound, a hit frame, the end of a closing animation).
struct AnimationEventKey {
    float time = 0.0f;  ///< Seconds from the start of the clip.
    std::string name;
    std::string text;   ///< Optional payload, empty when the data gives none.
};

struct AnimationClip {
    std::string name;
    float duration = 0.0f;                  ///< Seconds; one play-through.
    std::vector<PartTimeline> timelines;
    std::vector<AnimationEventKey> events;  ///< In time order.

    /// Sets the keyed properties of the rig's parts to their values at `time`; parts the rig lacks
    /// are skipped.
    void apply(Rig& rig, float time) const;
};

/// Everything one visual needs: its parts (parents first), its skins and its clips by name.
struct AnimationSet {
    std::string name;
    std::vector<PartDefinition> parts;
    std::vector<Skin> skins;
    std::unordered_map<std::string, AnimationClip> clips;

    const AnimationClip* findClip(const std::string& clipName) const;
    const Skin* findSkin(const std::string& skinName) const;
    Rig makeRig() const { return Rig(parts); }
};

struct AnimationSetLoad {
    std::shared_ptr<const AnimationSet> set;  ///< Null on error.
    std::string error;                        ///< Names the file and the place in it.
};

/// Strict reading: an unknown key, a wrong type, keys out of order or past the clip's end, and a
/// reference to a part or parent that does not exist are errors.
AnimationSetLoad parseAnimationSet(const nlohmann::json& document, const std::string& setName,
                                   const std::string& fileName);
/// The set is named after the file (content/Animations/SlimeEnemy.json is "SlimeEnemy").
AnimationSetLoad loadAnimationSetFile(const std::string& path);

/// Every animation file of a folder, loaded once and shared by the visuals that use them.
class AnimationLibrary {
public:
    /// Loads every *.json in the folder; each failure is logged as an error and returned.
    std::vector<std::string> loadFolder(const std::string& folder);
    void add(std::shared_ptr<const AnimationSet> set);
    /// Null when no set of that name was loaded.
    std::shared_ptr<const AnimationSet> find(const std::string& name) const;
    /// Every loaded set's name, sorted.
    std::vector<std::string> names() const;

private:
    std::unordered_map<std::string, std::shared_ptr<const AnimationSet>> sets_;
};

} // namespace engine
