// Input state for one frame: the primary pointer (mouse or first finger) in canvas units, pointer
// events for the UI, keys, and the device back key. Real device events and scripted input both
// arrive through the same calls, so a script drives exactly the paths a player does.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type;
    int pointerId;
    Vec2 position; // canvas units, origin top-left
};

/// One steering command: arrow keys, WASD, the gamepad's d-pad and left stick and swipes all
/// produce these, so the game reads a single stream whatever the device.
enum class DirectionCommand { Up, Down, Left, Right, Stop };

/// The command a named key (or "pad_" gamepad button) gives, if any: arrows and WASD steer,
/// "space" and the gamepad's A stop.
std::optional<DirectionCommand> directionForKey(const std::string& name);

/// Turns the left stick into commands: one command when the stick crosses into a direction
/// (ENTER_THRESHOLD along the dominant axis), none while it stays there, and the direction is
/// released only once the stick falls back below RELEASE_THRESHOLD, so a stick resting near the
/// threshold does not chatter.
class StickDirections {
public:
    static constexpr float ENTER_THRESHOLD = 0.5f;
    static constexpr float RELEASE_THRESHOLD = 0.35f;

    /// Axis values in -1..1, y positive downwards (as the controller reports it).
    std::optional<DirectionCommand> update(float x, float y);

private:
    std::optional<DirectionCommand> held_;
};

class Input {
public:
    /// Clears the per-frame flags; called at the start of every frame.
    void beginFrame();

    void pointerDown(int pointerId, Vec2 canvasPos);
    void pointerMove(int pointerId, Vec2 canvasPos);
    void pointerUp(int pointerId, Vec2 canvasPos);
    /// A named key went down this frame ("back", "left", "space", "a", ...).
    void keyDown(const std::string& name);
    void keyUp(const std::string& name);

    /// Left-stick axis motion in -1..1; may produce a direction command.
    void stickMoved(float x, float y);
    /// Text typed this frame (UTF-8), already composed by the platform's input method.
    void textInput(const std::string& utf8) { typed_ += utf8; }
    /// The window lost the focus or the application was sent to the background.
    void windowFocusLost() { focusLost_ = true; }
    /// Swipe recognisers and other steering sources add their commands here.
    void pushDirection(DirectionCommand d) { directions_.push_back(d); }

    /// The primary pointer went down during this frame.
    bool pointerWentDown() const { return wentDown_; }
    /// The primary pointer went up during this frame.
    bool pointerWentUp() const { return wentUp_; }
    bool pointerHeld() const { return held_; }
    Vec2 pointerPosition() const { return position_; }
    const std::vector<PointerEvent>& pointerEvents() const { return events_; }

    bool keyPressed(const std::string& name) const;
    bool keyHeld(const std::string& name) const;
    const std::vector<std::string>& keysPressed() const { return pressed_; }
    /// The device back key (Escape, the Android back key, the gamepad's B button).
    bool backPressed() const { return keyPressed("back"); }

    /// The window lost the focus (or the application went to the background) during this frame.
    bool focusLost() const { return focusLost_; }
    /// Steering commands of this frame, in the order they arrived.
    const std::vector<DirectionCommand>& directionCommands() const { return directions_; }
    const std::string& typedText() const { return typed_; }
    /// Asked for by a focused text field; the app shows the on-screen keyboard while it is set.
    void setTextInputWanted(bool wanted) { textWanted_ = wanted; }
    bool textInputWanted() const { return textWanted_; }

    static Input& current();
    static void install(Input* input);

private:
    int primaryId_ = -1;
    bool wentDown_ = false;
    bool wentUp_ = false;
    bool held_ = false;
    Vec2 position_;
    std::vector<PointerEvent> events_;
    std::vector<std::string> pressed_;
    std::vector<std::string> held_keys_;
    std::vector<DirectionCommand> directions_;
    StickDirections stick_;
    std::string typed_;
    bool textWanted_ = false;
    bool focusLost_ = false;
};

} // namespace engine
