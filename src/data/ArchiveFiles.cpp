/*
 * Finds an archive's JSON files by name and sorts them, because directory iteration gives no fixed
 * order.
 */
#include "data/ArchiveFiles.h"

#include <algorithm>
#include <filesystem>

namespace plonk {

std::vector<std::string> archiveResources(const std::string& contentDirectory, const std::string& archive) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty list instead of an exception.
    for (auto& e : fs::directory_iterator(fs::path(contentDirectory) / "Archives", ec)) {
        std::string stem = e.path().stem().string();
        // The underscore keeps "enemies" from matching "enemies2.json".
        if (e.path().extension() == ".json" && (stem == archive || stem.rfind(archive + "_", 0) == 0))
            files.push_back("Archives/" + stem);
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace plonk
