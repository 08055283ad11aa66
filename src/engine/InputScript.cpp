/*
 * Parses a text script into a map from frame number to events, then replays one frame's events
 * through the same Input calls as a device. Compound actions such as swipe and key are expanded
 * while parsing, so apply() handles only simple events. Within a frame, events keep the order in
 * which the script's lines added them.
 */
#include "engine/InputScript.h"

#include <sstream>

#include "engine/Input.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

// Split evenly over SWIPE_FRAMES, this puts the moves 50, 100 and 150 pixels from the centre.
constexpr float SWIPE_LENGTH = 150.0f;
constexpr int SWIPE_FRAMES = 3;
/// The latest frame an event may name, leaving room for a swipe's or a key's later frames: about
/// a year at 60 frames a second.
constexpr int64_t MAX_FRAME = 2'000'000'000;
// Scripted pointer events use their own id, apart from the mouse (0) and fingers.
constexpr int SCRIPT_POINTER_ID = 0;

// The whole word has to be a number: for "12px" stof stops after 2 of 4 characters, so it is
// refused. Words that are not numbers or are out of range throw and also give false.
bool readNumber(std::istringstream& in, float& out) {
    std::string word;
    if (!(in >> word)) return false;
    try {
        size_t used = 0;
        out = std::stof(word, &used);
        return used == word.size();
    } catch (...) {
        return false;
    }
}

} // namespace

// One bad line discards the whole script, including events already stored. error is written only
// on failure.
std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    const Vec2 centre{CANVAS_WIDTH / 2.0f, CANVAS_HEIGHT / 2.0f};
    auto fail = [&](const std::string& why) {
        error = "input script line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        // The carriage return counts as blank, so empty lines in files with Windows line ends are
        // skipped too. Skipped lines still count in lineNo.
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream in(line);
        std::string frameWord, action;
        in >> frameWord >> action;
        int64_t frame = 0;
        try {
            size_t used = 0;
            frame = std::stoll(frameWord, &used);
            if (used != frameWord.size()) return fail("frame is not a number: " + frameWord);
        } catch (...) {
            return fail("frame is not a number: " + frameWord);
        }
        if (frame < 1) return fail("frames count from 1");
        // Checked before any frame + i is formed, so those sums stay far from overflow.
        if (frame > MAX_FRAME) return fail("frame " + frameWord + " is past the last frame a run can reach (" + std::to_string(MAX_FRAME) + ")");
        if (action.empty()) return fail("missing action");
        // Adding later frames to a std::map leaves this reference valid, so the key branch may
        // insert frame + 1 and at remains usable.
        auto& at = script.events_[frame];
        if (action == "down" || action == "move" || action == "up") {
            float x = 0, y = 0;
            if (!readNumber(in, x) || !readNumber(in, y)) return fail(action + " needs X Y");
            auto kind = action == "down" ? ScriptedEvent::Kind::Down
                        : action == "move" ? ScriptedEvent::Kind::Move : ScriptedEvent::Kind::Up;
            at.push_back({kind, {x, y}, {}});
        } else if (action == "swipe") {
            std::string dir;
            in >> dir;
            Vec2 step;
            if (dir == "up") step = {0, -1};
            else if (dir == "down") step = {0, 1};
            else if (dir == "left") step = {-1, 0};
            else if (dir == "right") step = {1, 0};
            else return fail("swipe needs up, down, left or right");
            script.events_[frame].push_back({ScriptedEvent::Kind::Down, centre, {}});
            for (int i = 1; i <= SWIPE_FRAMES; ++i) {
                // A swipe down from (540, 960) on frame 10 moves to y 1010, 1060 and 1110 on
                // frames 11, 12 and 13. The up follows the last move on frame 13, at the same
                // point.
                Vec2 p = centre + step * (SWIPE_LENGTH * static_cast<float>(i) / SWIPE_FRAMES);
                script.events_[frame + i].push_back({ScriptedEvent::Kind::Move, p, {}});
                if (i == SWIPE_FRAMES) script.events_[frame + i].push_back({ScriptedEvent::Kind::Up, p, {}});
            }
        } else if (action == "tap") {
            at.push_back({ScriptedEvent::Kind::Down, centre, {}});
            at.push_back({ScriptedEvent::Kind::Up, centre, {}});
        } else if (action == "key") {
            std::string name;
            if (!(in >> name)) return fail("key needs a name");
            at.push_back({ScriptedEvent::Kind::Key, {}, name});
            // On the press frame the key is both pressed and held. Without this release it would
            // stay in the held list for the rest of the run.
            script.events_[frame + 1].push_back({ScriptedEvent::Kind::KeyUp, {}, name}); // held for one frame
        } else if (action == "focus_lost") {
            at.push_back({ScriptedEvent::Kind::FocusLost, {}, {}});
        } else {
            return fail("unknown action: " + action);
        }
        std::string extra;
        // Surplus words are errors, so "down 5 5 7" fails instead of quietly ignoring the 7.
        if (in >> extra) return fail("unexpected text: " + extra);
    }
    return script;
}

// Call it after Input::beginFrame(), which would otherwise wipe these events. A frame without
// entries does nothing.
void InputScript::apply(int64_t frame, Input& input) const {
    auto it = events_.find(frame);
    if (it == events_.end()) return;
    for (const ScriptedEvent& e : it->second) {
        switch (e.kind) {
        case ScriptedEvent::Kind::Down: input.pointerDown(SCRIPT_POINTER_ID, e.position); break;
        case ScriptedEvent::Kind::Move: input.pointerMove(SCRIPT_POINTER_ID, e.position); break;
        case ScriptedEvent::Kind::Up: input.pointerUp(SCRIPT_POINTER_ID, e.position); break;
        case ScriptedEvent::Kind::Key: input.keyDown(e.key); break;
        case ScriptedEvent::Kind::KeyUp: input.keyUp(e.key); break;
        case ScriptedEvent::Kind::FocusLost: input.windowFocusLost(); break;
        }
    }
}

// Counts expanded events, not script lines: a swipe adds 5 (down, three moves, up), a tap 2 and a
// key 2.
size_t InputScript::eventCount() const {
    size_t n = 0;
    for (auto& [f, v] : events_) n += v.size();
    return n;
}

} // namespace engine
