/*
 * Lists the possible content folders in order of preference and takes the first that holds
 * settings.json.
 */
#include "app/ContentLocation.h"

#include <vector>

namespace app {
namespace fs = std::filesystem;

// The build's folders come in as compile definitions set by cmake/Install.cmake.
ContentLayout ContentLayout::configured() {
    return {PLONK_BUILD_DIR, PLONK_DEFAULT_CONTENT_DIR, PLONK_DATA_FROM_BINARY, PLONK_DATA_DIR};
}

std::optional<fs::path> findContentDirectory(const fs::path& executable, const ContentLayout& layout) {
    std::error_code ec;
    const fs::path binaryDir = executable.parent_path();
    std::vector<fs::path> candidates;
    // Compares the folders on disk, so a symlink or another spelling still matches. With ec, a
    // build folder that does not exist gives false instead of an exception.
    if (fs::equivalent(binaryDir, layout.buildDirectory, ec)) candidates.push_back(layout.sourceContent);
    // For example /opt/bin with ../share/games/plonkwise becomes /opt/share/games/plonkwise.
    if (!layout.dataFromBinary.empty()) candidates.push_back((binaryDir / layout.dataFromBinary).lexically_normal());
    if (!layout.dataDirectory.empty()) candidates.push_back(layout.dataDirectory);
    for (const fs::path& dir : candidates) {
        if (fs::is_regular_file(dir / "settings.json", ec)) return dir;
    }
    return std::nullopt;
}

fs::path runningExecutable(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self;
    if (!argv0 || !*argv0) return {};
    return fs::absolute(argv0, ec);
}

} // namespace app
