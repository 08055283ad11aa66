// libFuzzer target: any bytes as an animation file under content/Animations/. A set either loads
// or gives an error naming the file; a loaded set's clips are sampled on a rig at several times.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/AnimationClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // The same reading as loadAnimationSetFile, without the file.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) return 0;
    // JSON text never holds a NUL byte (not even inside a string), so a text with one must be refused.
    if (text.find('\0') != std::string::npos) std::abort();
    engine::AnimationSetLoad load = engine::parseAnimationSet(document, "Fuzz", "fuzz.json");
    if (!load.set) {
        if (load.error.rfind("fuzz.json: ", 0) != 0) std::abort();
        return 0;
    }
    engine::Rig rig = load.set->makeRig();
    for (const auto& [name, clip] : load.set->clips) {
        if (!load.set->findClip(name)) std::abort();
        for (float t : {-1.0f, 0.0f, clip.duration * 0.37f, clip.duration, clip.duration + 1.0f}) clip.apply(rig, t);
    }
    for (const engine::Skin& skin : load.set->skins)
        if (load.set->findSkin(skin.name) == nullptr) std::abort();
    return 0;
}
