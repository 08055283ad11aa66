// libFuzzer target: any bytes as an episode file. Must never crash, and a parsed episode must
// hold what the loader promises.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "data/EpisodesJsonDeserialiser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const nlohmann::json fallback = nlohmann::json::array();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    auto episode = plonk::EpisodesJsonDeserialiser::LoadEpisodeFromJsonFile(
        text, &problem, [](const std::string&) { return &fallback; });
    FUZZ_CHECK(!episode || !episode->levelsData.empty(), "a parsed episode has levels");
    FUZZ_CHECK(episode || !problem.empty(), "a refused episode says why");
    // A JSON text never holds a NUL byte (not even inside a string).
    FUZZ_CHECK(!episode || text.find('\0') == std::string_view::npos, "a text with a NUL byte is refused");
    return 0;
}
