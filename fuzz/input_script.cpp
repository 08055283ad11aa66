// libFuzzer target: any bytes as an --input-script file. A script either parses or names the line
// that is wrong, and a parsed script can be played into the input state.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/Input.h"
#include "engine/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = engine::InputScript::parse(text, error);
    if (!script) {
        FUZZ_CHECK(error.rfind("input script line ", 0) == 0, "a refused script names the line");
        return 0;
    }
    FUZZ_CHECK((script->eventCount() == 0) == (script->lastFrame() == 0), "only an empty script has no last frame");
    engine::Input input;
    for (int64_t frame : {int64_t{1}, int64_t{2}, script->lastFrame()}) {
        input.beginFrame();
        script->apply(frame, input);
    }
    return 0;
}
