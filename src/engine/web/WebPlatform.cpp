#include "engine/web/WebPlatform.h"

#include <emscripten/emscripten.h>

#include <string_view>
#include <utility>

extern "C" {
void plonk_persist_storage();
void plonk_fetch_file(const char* url, const char* path);
int plonk_file_state(const char* path);
}

namespace engine::web {
namespace {

// The folder of the file system whose files are fetched on demand, and where the page serves them.
constexpr std::string_view FETCHED_FOLDER = "/fonts/";
constexpr std::string_view FETCHED_URL = "fonts/";

enum FileState { NOT_ASKED = 0, FETCHING = 1, ARRIVED = 2, FAILED = 3 };

std::function<bool()>& frameFunction() {
    static std::function<bool()> f;
    return f;
}

void runOneFrame() {
    static bool first = true;
    bool goOn = frameFunction()();
    if (first) {
        first = false;
        EM_ASM({ if (Module['onFirstFrame']) Module['onFirstFrame'](); });
    }
    if (!goOn) emscripten_cancel_main_loop();
}

} // namespace

void runFrames(std::function<bool()> frame) {
    frameFunction() = std::move(frame);
    // 0 frames per second: the browser's animation frames set the pace. The last argument stops
    // this call here, as an endless loop would.
    emscripten_set_main_loop(runOneFrame, 0, 1);
    __builtin_unreachable();
}

void persistStorage() { plonk_persist_storage(); }

bool fileReady(const std::string& path) {
    if (path.compare(0, FETCHED_FOLDER.size(), FETCHED_FOLDER) != 0) return true;
    int state = plonk_file_state(path.c_str());
    if (state == NOT_ASKED) {
        std::string url = std::string(FETCHED_URL) + path.substr(FETCHED_FOLDER.size());
        plonk_fetch_file(url.c_str(), path.c_str());
        return false;
    }
    return state != FETCHING;
}

} // namespace engine::web
