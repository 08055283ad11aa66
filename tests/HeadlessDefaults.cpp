// Runs the test binary headless however it is started: ctest hands discovered tests only the first
// variable of a multi-variable environment, and a developer may run the binary by hand. Values
// already set win.
#include <cstdlib>

#include "engine/BuildPaths.h"

namespace {

struct HeadlessDefaults {
    HeadlessDefaults() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("PLONK_CONTENT_DIR", build_paths::sourceContent, 0);
    }
};

const HeadlessDefaults headlessDefaults;

} // namespace
