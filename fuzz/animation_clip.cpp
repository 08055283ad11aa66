// libFuzzer target: any bytes as an animation file under content/Animations/. A set either loads
// or gives an error naming the file; a loaded set's clips are sampled on a rig at several times.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "engine/JsonText.h"
#include "engine/AnimationClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // The text is read as loadAnimationSetFile reads a file's text.
    auto parsed = engine::parseJsonText(text);
    if (!parsed) return 0;
    const nlohmann::json& document = *parsed;
    // A JSON text never holds a NUL byte (not even inside a string).
    FUZZ_CHECK(text.find('\0') == std::string::npos, "a text with a NUL byte is refused");
    engine::AnimationSetLoad load = engine::parseAnimationSet(document, "Fuzz", "fuzz.json");
    if (!load.set) {
        FUZZ_CHECK(load.error.rfind("fuzz.json: ", 0) == 0, "the error names the file");
        return 0;
    }
    engine::Rig rig = load.set->makeRig();
    for (const auto& [name, clip] : load.set->clips) {
        FUZZ_CHECK(load.set->findClip(name), "every clip is found by its name");
        for (float t : {-1.0f, 0.0f, clip.duration * 0.37f, clip.duration, clip.duration + 1.0f}) clip.apply(rig, t);
    }
    for (const engine::Skin& skin : load.set->skins)
        FUZZ_CHECK(load.set->findSkin(skin.name), "every skin is found by its name");
    return 0;
}
