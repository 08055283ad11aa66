/*
 * Turns the running binary's path into an ordered list of candidate content folders and picks the
 * first that holds settings.json.
 */
#include "app/ContentLocation.h"

#include <vector>

#include "engine/BuildPaths.h"

namespace app {
namespace fs = std::filesystem;

// The build's folders are set by cmake/Install.cmake (cmake/Web.cmake in the browser build).
ContentLayout ContentLayout::configured() {
    // Filled by position, so this order must match the order of ContentLayout's fields.
    return {build_paths::buildDirectory, build_paths::sourceContent, build_paths::dataFromBinary, build_paths::dataDirectory};
}

std::optional<fs::path> findContentDirectory(const fs::path& executable, const ContentLayout& layout) {
    std::error_code ec;
    const fs::path binaryDir = executable.parent_path();
    std::vector<fs::path> candidates;
    // With ec, a build folder that does not exist gives false instead of throwing.
    if (fs::equivalent(binaryDir, layout.buildDirectory, ec)) candidates.push_back(layout.sourceContent);
    // From /usr/local/bin, "../share/games/plonkwise" becomes /usr/local/share/games/plonkwise,
    // worked out on the text alone without following symlinks.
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
    // The empty path stands for "unknown"; argv0 may be null or empty.
    if (!argv0 || !*argv0) return {};
    return fs::absolute(argv0, ec);
}

} // namespace app
