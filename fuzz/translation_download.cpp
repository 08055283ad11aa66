// libFuzzer target: any bytes as a downloaded translation table. A table that is accepted must
// keep the promises the manager relies on: every language is a code, none twice, each required
// language has a text, and a table refused says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/LocalisationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    static const std::vector<std::string> required = {"en", "fr"};
    std::string problem;
    auto table = plonk::LocalisationManager::readTable(text, required, problem);
    if (!table) {
        if (problem.empty()) std::abort();
        return 0;
    }
    std::set<std::string> seen;
    for (const std::string& code : table->languages) {
        if (code.empty() || !seen.insert(code).second || !table->texts.count(code)) std::abort();
    }
    for (const std::string& code : required) {
        bool hasText = false;
        for (const auto& [key, value] : table->texts.at(code)) hasText = hasText || !value.empty();
        if (!hasText) std::abort();
    }
    return 0;
}
