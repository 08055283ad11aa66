// libFuzzer target: any bytes as an effect file under content/Effects/. Settings either parse or
// give an error naming the file; parsed settings are played for a second of frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ParticleEmitter.h"
#include "engine/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // The same reading as loadParticleEffect, without the content folder.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) return 0;
    // JSON text never holds a NUL byte (not even inside a string), so a text with one must be refused.
    if (text.find('\0') != std::string::npos) std::abort();
    std::string error;
    auto settings = engine::parseParticleSettings(document, "fuzz.json", error);
    if (!settings) {
        if (error.rfind("fuzz.json: ", 0) != 0) std::abort();
        return 0;
    }
    engine::Random random(7);
    engine::ParticleEmitter emitter(*settings, random);
    emitter.play({540, 960});
    for (int frame = 0; frame < 60; ++frame) {
        emitter.update(1.0f / 60.0f);
        if (emitter.particles().size() > static_cast<size_t>(settings->maxParticles)) std::abort();
    }
    return 0;
}
