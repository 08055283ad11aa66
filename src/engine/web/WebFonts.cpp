// The faces of the browser build. The Latin, Arabic and Thai faces are in the preloaded data at their
// Debian paths (cut down by tools/web_fonts.py); each CJK language has a face file of its own
// under /fonts/, fetched beside the page the first time a text in that language is drawn.
#include "engine/Renderer.h"

#include <filesystem>

namespace engine {

void setDefaultFonts(Renderer& r) {
    namespace fs = std::filesystem;
    const std::string noto = "/usr/share/fonts/truetype/noto/";
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string latin = fs::exists(noto + "NotoSans-Regular.ttf") ? noto + "NotoSans-Regular.ttf" : dejavu;
    r.setFont("default", {latin, 0, "", false});
    r.setFont("ar", {fs::exists(noto + "NotoSansArabic-Regular.ttf") ? noto + "NotoSansArabic-Regular.ttf" : latin, 0, "Arab", true});
    r.setFont("th", {fs::exists(noto + "NotoSansThai-Regular.ttf") ? noto + "NotoSansThai-Regular.ttf" : latin, 0, "Thai", false});
    for (const char* language : {"ja", "ko", "zh", "zh-TW"}) r.setFont(language, {std::string("/fonts/NotoSansCJK-") + language + ".otf", 0, "", false});
}

} // namespace engine
