// libFuzzer target: any bytes as a template file under content/Templates/, read with every
// component type the game registers. A template is either added under its name or refused with
// errors that name the file; an added one is built into a scene (without waking it).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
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
    for (const std::string& e : errors) FUZZ_CHECK(e.rfind("fuzz.json", 0) == 0, "every error names the file");
    auto names = library.names();
    FUZZ_CHECK(errors.empty() == (names.size() == 1), "a template is added exactly when there is no error");
    if (names.empty()) return 0;
    // A JSON text never holds a NUL byte (not even inside a string).
    FUZZ_CHECK(text.find('\0') == std::string::npos, "a text with a NUL byte is refused");

    engine::Scene scene("fuzz");
    engine::Scene::AwakeHold hold(scene);
    FUZZ_CHECK(library.instantiate(names.front(), scene.root()), "an added template can be built");
    return 0;
}
