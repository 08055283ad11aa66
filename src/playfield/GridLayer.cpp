/*
 * Copies a named pattern entry into a layer, after a lookup that comes before any change, so an
 * unknown name does not even mark the layer initialised.
 */
#include "playfield/GridLayer.h"

namespace plonk {

void GridLayer::setPattern(const PatternEntry& entry) {
    if (!entry.patternImage.empty()) sprite_ = entry.patternImage;
    if (!entry.patternAnimationName.empty()) {
        animationName_ = entry.patternAnimationName;
        // The speed counts only together with an animation name.
        animationSpeed_ = entry.animationSpeed;
    }
}

bool setPatternLayer(GridLayer& layer, const std::map<std::string, PatternEntry>& archive, const std::string& patternName) {
    auto it = archive.find(patternName);
    if (it == archive.end()) return false;
    layer.initialise();
    layer.setPattern(it->second);
    return true;
}

} // namespace plonk
