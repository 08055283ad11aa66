// A node's animated visual: an animation player over a rig whose parts are drawn as images.
// Rig space has y growing upwards (as game-area space does); part sprites name SVG files under
// content/Art ("Enemies/Slime/Body" is content/Art/Enemies/Slime/Body.svg), drawn at the SVG's
// own size times the pose's scale.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AnimationPlayer.h"
#include "engine/Node.h"

namespace engine {

class Animator : public Component {
public:
    /// The content path a part sprite draws: "Enemies/Slime/Body" is "Art/Enemies/Slime/Body.svg".
    static std::string artFile(const std::string& sprite) { return "Art/" + sprite + ".svg"; }

    /// A player for the named set of the running app's library; an unknown set logs an error and
    /// the animator draws nothing.
    explicit Animator(const std::string& setName);
    explicit Animator(std::shared_ptr<const AnimationSet> set);

    /// Null when the set was not found.
    AnimationPlayer* player() { return player_.get(); }
    /// Frame time source; the scaled frame time by default. Game code plugs in its own contexts.
    std::function<float()> deltaTime;
    /// Extra scale of the whole rig, on top of the node's.
    float rigScale = 1.0f;
    int order = 0;
    bool paused = false;

    /// While held, the animator draws the pose it had when the hold began. The player still
    /// advances and raises its events (game rules listen to them), so holding changes nothing
    /// but the picture: a paused level's visuals stand still, and its frames repeat exactly.
    void holdPose(bool hold);
    bool poseHeld() const { return heldPose_.has_value(); }

    void update() override;
    bool isDrawable() const override { return player_ != nullptr; }
    int sortingOrder() const override { return order; }
    void draw(Renderer& r, const WorldTransform& w) override;

private:
    std::unique_ptr<AnimationPlayer> player_;
    std::optional<std::vector<WorldPose>> heldPose_;
};

/// Registers "Animator" with the template registry: {"set": name, "state": clip, "loop": bool,
/// "skin": name, "scale": number, "order": int}.
void registerAnimatorType();

} // namespace engine
