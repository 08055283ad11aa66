#include "engine/Input.h"

#include <algorithm>

namespace engine {
namespace {
Input defaultInput;
Input* installed = nullptr;
} // namespace

void Input::beginFrame() {
    wentDown_ = false;
    wentUp_ = false;
    events_.clear();
    pressed_.clear();
}

void Input::pointerDown(int pointerId, Vec2 canvasPos) {
    events_.push_back({PointerEvent::Type::Down, pointerId, canvasPos});
    if (primaryId_ != -1 && primaryId_ != pointerId) return; // a second finger is not the primary pointer
    primaryId_ = pointerId;
    wentDown_ = true;
    held_ = true;
    position_ = canvasPos;
}

void Input::pointerMove(int pointerId, Vec2 canvasPos) {
    events_.push_back({PointerEvent::Type::Move, pointerId, canvasPos});
    if (primaryId_ == pointerId || (primaryId_ == -1 && pointerId == 0)) position_ = canvasPos;
}

void Input::pointerUp(int pointerId, Vec2 canvasPos) {
    events_.push_back({PointerEvent::Type::Up, pointerId, canvasPos});
    if (primaryId_ != pointerId) return;
    primaryId_ = -1;
    wentUp_ = true;
    held_ = false;
    position_ = canvasPos;
}

void Input::keyDown(const std::string& name) {
    pressed_.push_back(name);
    if (!keyHeld(name)) held_keys_.push_back(name);
}

void Input::keyUp(const std::string& name) { std::erase(held_keys_, name); }

bool Input::keyPressed(const std::string& name) const {
    return std::find(pressed_.begin(), pressed_.end(), name) != pressed_.end();
}

bool Input::keyHeld(const std::string& name) const {
    return std::find(held_keys_.begin(), held_keys_.end(), name) != held_keys_.end();
}

Input& Input::current() { return installed ? *installed : defaultInput; }
void Input::install(Input* input) { installed = input; }

} // namespace engine
