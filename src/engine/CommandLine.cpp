/*
 * Walks the arguments once from left to right, matching each against a chain of option names and
 * filling one AppOptions; the first mistake sets the error text and ends the parse with no result.
 * Options that take a value fetch it through a lambda that also moves the loop index on. Numbers
 * count only when the whole text is used up. The check that involves two options waits until after
 * the loop, because they may come in either order.
 */
#include "engine/CommandLine.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {
namespace {

// The end pointer must reach the end of the text, so "12x" fails although 12 was read. Empty text,
// a leading space or '+', and a number too large for T fail as well, and so does a minus sign when
// T is unsigned, as for the seed.
template <typename T>
bool parseInteger(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// stof throws when there is no number or it is out of range, which the catch turns into false. It
// also reads "inf" and "nan", hence the finite check. The output may already be overwritten when
// this returns false.
bool parseSeconds(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

} // namespace

const char* commandLineHelp() {
    // Names and ranges here are plain text that repeats the checks in parseCommandLine, so a
    // changed option needs both edited.
    return "usage: plonkwise [options]\n"
           "  --headless             no window, no sound device (offscreen video, dummy audio)\n"
           "  --fixed-dt S           every frame lasts S seconds (e.g. 0.016667)\n"
           "  --seed N               seed of the random source\n"
           "  --frames N             run N frames, then exit with 0\n"
           "  --screenshot FILE[@F]  save a PNG after frame F (default: the last frame); repeatable\n"
           "  --content DIR          read game content from DIR\n"
           "  --prefs FILE           preferences database file\n"
           "  --input-script FILE    scripted input, one 'FRAME ACTION ARGS' per line\n"
           "  --trace FILE           write the run trace (JSON lines)\n"
           "  --log FILE             also write the log to FILE\n"
           "  --frame-times FILE     write each frame's number, working time (ms) and scene\n"
           "  --scene NAME           start in this scene\n"
           "  --play T:E:L           play tier T (0-3), episode E (1-6), level L (from 1)\n"
           "  --window WxH           window size in pixels\n"
           "  --set KEY=VALUE        override a build setting of content/settings.json; repeatable\n"
           "  --help                 this text\n";
}

std::optional<AppOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Advancing the captured index keeps the loop from reading the value as an option; the
            // value is taken as it stands, even if it starts with dashes.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on, so a bad argument after this one still fails.
            o.showHelp = true;
        } else if (a == "--fixed-dt") {
            if (!value(v)) return std::nullopt;
            if (!parseSeconds(v, o.fixedDeltaTime) || o.fixedDeltaTime <= 0.0f || o.fixedDeltaTime > 1.0f) {
                error = "--fixed-dt needs seconds between 0 and 1, got " + v;
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!parseInteger(v, o.seed)) {
                error = "--seed needs a whole number, got " + v;
                return std::nullopt;
            }
            // Tells "--seed 0" apart from no seed, since 0 is also the default.
            o.seedGiven = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!parseInteger(v, o.frames) || o.frames < 1) {
                error = "--frames needs a positive whole number, got " + v;
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            ScreenshotRequest shot{v, 0};
            if (size_t at = v.rfind('@'); at != std::string::npos) {
                if (!parseInteger(v.substr(at + 1), shot.frame) || shot.frame < 1) {
                    error = "--screenshot frame must be a positive whole number: " + v;
                    return std::nullopt;
                }
                shot.path = v.substr(0, at);
            }
            if (shot.path.empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            o.screenshots.push_back(shot);
        } else if (a == "--content") {
            if (!value(o.contentDir)) return std::nullopt;
        } else if (a == "--prefs") {
            if (!value(o.prefsPath)) return std::nullopt;
        } else if (a == "--input-script") {
            if (!value(o.inputScript)) return std::nullopt;
        } else if (a == "--trace") {
            if (!value(o.tracePath)) return std::nullopt;
        } else if (a == "--log") {
            if (!value(o.logPath)) return std::nullopt;
        } else if (a == "--frame-times") {
            if (!value(o.frameTimesPath)) return std::nullopt;
        } else if (a == "--play") {
            if (!value(o.play)) return std::nullopt;
            int t = 0, e = 0, l = 0;
            char c1 = 0, c2 = 0;
            std::istringstream in(o.play);
            // The numbers are read only to check them; the text itself is what is kept. Reading
            // the level up to the end sets eof, so "1:2:3" passes and "1:2:3x" does not.
            if (!(in >> t >> c1 >> e >> c2 >> l) || c1 != ':' || c2 != ':' || !in.eof() || t < 0 || t > 3 || e < 1 || e > 6 || l < 1) {
                error = "--play needs TIER:EPISODE:LEVEL (tier 0-3, episode 1-6, level from 1), got " + o.play;
                return std::nullopt;
            }
        } else if (a == "--scene") {
            if (!value(o.startScene)) return std::nullopt;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            size_t x = v.find('x');
            if (x == std::string::npos || !parseInteger(v.substr(0, x), o.windowWidth) ||
                !parseInteger(v.substr(x + 1), o.windowHeight) || o.windowWidth < 90 || o.windowHeight < 160) {
                error = "--window needs WIDTHxHEIGHT (at least 90x160), got " + v;
                return std::nullopt;
            }
        } else if (a == "--set") {
            if (!value(v)) return std::nullopt;
            size_t eq = v.find('=');
            // The first '=' splits, so "a=b=c" sets a to "b=c"; an empty value is allowed, an
            // empty key is not.
            if (eq == std::string::npos || eq == 0) {
                error = "--set needs KEY=VALUE, got " + v;
                return std::nullopt;
            }
            o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else {
            error = "unknown option " + a + " (try --help)";
            return std::nullopt;
        }
    }
    // A shot after the last frame would never be taken.
    if (o.frames > 0)
        for (const ScreenshotRequest& s : o.screenshots)
            if (s.frame > o.frames) {
                error = "--screenshot " + s.path + "@" + std::to_string(s.frame) + " is after the last frame (--frames " +
                        std::to_string(o.frames) + ")";
                return std::nullopt;
            }
    return o;
}

} // namespace engine
