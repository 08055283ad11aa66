// The game's command line. Bad arguments produce a one-line message; the caller exits with code 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct ScreenshotRequest {
    std::string path;
    /// Frame after which the shot is taken; 0 means the last frame of the run.
    int64_t frame = 0;
};

struct AppOptions {
    bool headless = false;
    /// Seconds per frame, or 0 for real time.
    float fixedDeltaTime = 0.0f;
    uint64_t seed = 0;
    bool seedGiven = false;
    /// Frames to run before exiting with 0; -1 runs until the player quits.
    int64_t frames = -1;
    std::vector<ScreenshotRequest> screenshots;
    std::string contentDir;
    std::string prefsPath;
    std::string inputScript;
    std::string tracePath;
    std::string logPath;
    /// Where each frame's working time is written, one line per frame (empty: nowhere).
    std::string frameTimesPath;
    std::string startScene;
    /// "T:E:L": play tier T, episode E, level L (episode and level from 1).
    std::string play;
    int windowWidth = 540;
    int windowHeight = 960;
    bool showHelp = false;
    /// Build settings given with --set KEY=VALUE, in command-line order (a later one wins).
    std::vector<std::pair<std::string, std::string>> settings;
};

/// Parses argv[1..]; returns none and sets `error` for anything it does not understand.
std::optional<AppOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error);

const char* commandLineHelp();

} // namespace engine
