// Content lookup: a resource path like "Data/globals" names content/Data/globals.json (or another
// extension the game uses). A missing resource is none and an error line naming the path.
#pragma once

#include <optional>
#include <string>

namespace engine {

class Resources {
public:
    static void setContentDirectory(const std::string& dir);
    static const std::string& contentDirectory();
    /// The file a resource path names, trying .json, .csv, .txt, then the path as given; none if absent.
    static std::optional<std::string> resolve(const std::string& resourcePath);
    /// The text of a resource; none (and an error logged) when it is missing or unreadable.
    static std::optional<std::string> loadText(const std::string& resourcePath);
    /// Reads a whole file; none when it cannot be read.
    static std::optional<std::string> readFile(const std::string& path);
};

} // namespace engine
