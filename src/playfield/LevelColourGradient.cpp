/*
 * Splits each JSON key into an opaque colour key and a separate alpha key that share its time.
 */
#include "playfield/LevelColourGradient.h"

namespace plonk {

engine::Gradient levelColourGradientFromJson(const nlohmann::json& gradientData) {
    std::vector<engine::GradientColourKey> colours;
    std::vector<engine::GradientAlphaKey> alphas;
    if (gradientData.is_array()) {
        for (const auto& key : gradientData) {
            if (!key.is_object()) continue;
            // The type is checked before reading, so text or null becomes 0. A key with just time
            // 0.5 and r 1 gives red with alpha 0 at 0.5.
            auto number = [&](const char* name) {
                auto it = key.find(name);
                return it != key.end() && it->is_number() ? it->get<float>() : 0.0f;
            };
            const float time = number("time");
            colours.push_back({{number("r"), number("g"), number("b"), 1.0f}, time});
            alphas.push_back({number("a"), time});
        }
    }
    return engine::Gradient(std::move(colours), std::move(alphas));
}

} // namespace plonk
