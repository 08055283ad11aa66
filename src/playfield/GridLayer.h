// The level's decorative pattern over the picture: a sprite and an optional looping animation.
// Plain data that the scene's view reads; the pattern archive itself belongs to level select.
#pragma once

#include <map>
#include <string>

namespace plonk {

/// One entry of the pattern archive.
struct PatternEntry {
    /// Sprite name; empty for none.
    std::string patternImage;
    /// Animation state name; empty for none.
    std::string patternAnimationName;
    /// Playback speed of the animation (1 = as authored).
    float animationSpeed = 1.0f;
};

class GridLayer {
public:
    void initialise() { initialised_ = true; }
    /// Shows the entry's sprite if it has one; plays its animation (stopping any other) at its
    /// speed if it names one. Missing parts leave what was shown.
    void setPattern(const PatternEntry& entry);

    bool initialised() const { return initialised_; }
    const std::string& sprite() const { return sprite_; }
    const std::string& animationName() const { return animationName_; }
    float animationSpeed() const { return animationSpeed_; }

private:
    bool initialised_ = false;
    std::string sprite_;
    std::string animationName_;
    float animationSpeed_ = 1.0f;
};

/// The movement code's setPatternLayer: initialise and set the named entry; a name missing from the
/// archive leaves the layer untouched. Returns whether the entry was found.
bool setPatternLayer(GridLayer& layer, const std::map<std::string, PatternEntry>& archive, const std::string& patternName);

} // namespace plonk
