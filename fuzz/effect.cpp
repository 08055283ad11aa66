// libFuzzer target: any bytes as an effect file under content/Effects/. Settings either parse or
// give an error naming the file; parsed settings are played for a second of frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "engine/JsonText.h"
#include "engine/ParticleEmitter.h"
#include "engine/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // The text is read as loadParticleEffect reads an effect file's text.
    auto parsed = engine::parseJsonText(text);
    if (!parsed) return 0;
    const nlohmann::json& document = *parsed;
    // A JSON text never holds a NUL byte (not even inside a string).
    FUZZ_CHECK(text.find('\0') == std::string::npos, "a text with a NUL byte is refused");
    std::string error;
    auto settings = engine::parseParticleSettings(document, "fuzz.json", error);
    if (!settings) {
        FUZZ_CHECK(error.rfind("fuzz.json: ", 0) == 0, "the error names the file");
        return 0;
    }
    engine::Random random(7);
    engine::ParticleEmitter emitter(*settings, random);
    emitter.play({540, 960});
    for (int frame = 0; frame < 60; ++frame) {
        emitter.update(1.0f / 60.0f);
        FUZZ_CHECK(emitter.particles().size() <= static_cast<size_t>(settings->maxParticles),
                   "no more particles than maxParticles");
    }
    return 0;
}
