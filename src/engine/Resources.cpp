/*
 * Turns extensionless resource names into files under one process-wide content directory and reads
 * them whole; loadText chains resolve and readFile and is the only step that logs a failure.
 */
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/BuildPaths.h"
#include "engine/Log.h"

namespace engine {
namespace {
// Built on first call, so it is ready even for callers running during static initialisation.
std::string& contentDir() {
    static std::string dir = build_paths::sourceContent;
    return dir;
}
} // namespace

void Resources::setContentDirectory(const std::string& dir) { contentDir() = dir; }
const std::string& Resources::contentDirectory() { return contentDir(); }

std::optional<std::string> Resources::resolve(const std::string& resourcePath) {
    // Resource paths are relative names inside content; refuse anything that climbs out of it.
    if (resourcePath.empty() || resourcePath.front() == '/' || resourcePath.find("..") != std::string::npos)
        return std::nullopt;
    namespace fs = std::filesystem;
    // Order decides between files sharing a name: "Data/globals" gives globals.json even if
    // globals.csv exists.
    for (const char* ext : {".json", ".csv", ".txt", ""}) {
        fs::path p = fs::path(contentDir()) / (resourcePath + ext);
        // With an error code, a failed lookup moves on to the next extension instead of throwing.
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file sets only the failbit of ss, so the result is an empty string, not none.
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> Resources::loadText(const std::string& resourcePath) {
    auto file = resolve(resourcePath);
    if (!file) {
        Log::error("Resource not found: " + resourcePath);
        return std::nullopt;
    }
    auto text = readFile(*file);
    if (!text) Log::error("Resource unreadable: " + resourcePath);
    return text;
}

} // namespace engine
