// Input state for one frame: the primary pointer (mouse or first finger) in canvas units, pointer
// events for the UI, keys, and the device back key. Real device events and scripted input both
// arrive through the same calls, so a script drives exactly the paths a player does.
#pragma once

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
};

} // namespace engine
