// libFuzzer target: any bytes as a template file under content/Templates/, read with every
// component type the game registers. A template is either added under its name or refused with
// errors that name the file; an added one is built into a scene (without waking it).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = (engine::Log::setStderrEnabled(false), app::registerComponentTypes(), true);
    (void)once;
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::TemplateLibrary library;
    auto errors = library.addFromText(text, "fuzz.json");
    for (const std::string& e : errors)
        if (e.rfind("fuzz.json", 0) != 0) std::abort();
    auto names = library.names();
    if (errors.empty() != (names.size() == 1)) std::abort();
    if (names.empty()) return 0;
    // JSON text never holds a NUL byte (not even inside a string), so a text with one must be refused.
    if (text.find('\0') != std::string::npos) std::abort();

    engine::Scene scene("fuzz");
    engine::Scene::AwakeHold hold(scene);
    if (!library.instantiate(names.front(), scene.root())) std::abort();
    return 0;
}
