// libFuzzer target: any bytes as an episode file. Must never crash, and a parsed episode must
// hold what the loader promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/EpisodesJsonDeserialiser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const nlohmann::json fallback = nlohmann::json::array();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    auto episode = plonk::EpisodesJsonDeserialiser::LoadEpisodeFromJsonFile(
        text, &problem, [](const std::string&) { return &fallback; });
    if (episode && episode->levelsData.empty()) std::abort();
    if (!episode && problem.empty()) std::abort();
    // JSON text never holds a NUL byte (not even inside a string), so a text with one must be refused.
    if (episode && text.find('\0') != std::string_view::npos) std::abort();
    return 0;
}
