// Where the game reads its content when the command line names no directory. A binary still in
// its build folder reads the source tree's content/, so edits there show at once; an installed
// binary reads the data folder beside it (so a staged or relocated install finds its own copy),
// then the data folder of the prefix it was configured for.
#pragma once

#include <filesystem>
#include <optional>

namespace app {

/// The folders a build knows about; configured() gives the ones this binary was built with.
struct ContentLayout {
    /// The folder the build writes the game binary to.
    std::filesystem::path buildDirectory;
    /// content/ of the source tree.
    std::filesystem::path sourceContent;
    /// The data folder as seen from the installed binary's folder, e.g. "../share/games/plonkwise".
    std::filesystem::path dataFromBinary;
    /// The data folder of the configured install prefix, e.g. "/usr/local/share/games/plonkwise".
    std::filesystem::path dataDirectory;

    static ContentLayout configured();
};

/// The content folder for a binary at `executable`: the source tree when the binary sits in the
/// build folder, else the data folder relative to the binary, else the configured data folder.
/// A folder counts only when it holds settings.json. None when no candidate does.
std::optional<std::filesystem::path> findContentDirectory(const std::filesystem::path& executable, const ContentLayout& layout);

/// The running program's file (from /proc/self/exe; `argv0` made absolute where that is missing).
std::filesystem::path runningExecutable(const char* argv0);

} // namespace app
