// Scripted input for headless runs: one event per line, "FRAME ACTION ARGS".
//   down X Y | move X Y | up X Y     pointer at canvas pixels (1080 x 1920, origin top-left)
//   swipe up|down|left|right          a 150-pixel drag over three frames from the canvas centre
//   tap                               down and up at the canvas centre on the same frame
//   key back | key NAME               a key press (back is the device back key)
//   focus_lost                        the window loses focus (as when the player switches away)
// Blank lines and lines starting with '#' are ignored. Frames count from 1.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Input;

struct ScriptedEvent {
    enum class Kind { Down, Move, Up, Key, KeyUp, FocusLost };
    Kind kind;
    Vec2 position;
    std::string key;
};

class InputScript {
public:
    /// Parses the whole script; on a malformed line returns none and sets `error` to
    /// "input script line N: ...".
    static std::optional<InputScript> parse(const std::string& text, std::string& error);

    /// Feeds the events of one frame into the input state.
    void apply(int64_t frame, Input& input) const;
    int64_t lastFrame() const { return events_.empty() ? 0 : events_.rbegin()->first; }
    size_t eventCount() const;

private:
    std::map<int64_t, std::vector<ScriptedEvent>> events_;
};

} // namespace engine
