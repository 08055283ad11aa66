/*
 * Collects device and scripted input into per-frame lists and flags, plus state that lasts across
 * frames. beginFrame() empties the first kind and must run before the frame's events arrive, or
 * they are lost. Keys and the stick both feed directions_, each by its own translation.
 */
#include "engine/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
Input defaultInput;
Input* installed = nullptr;
} // namespace

// The primary pointer, its position, held keys and the stick's direction survive, because they
// describe what is still down.
void Input::beginFrame() {
    wentDown_ = false;
    wentUp_ = false;
    events_.clear();
    pressed_.clear();
    directions_.clear();
    typed_.clear();
    focusLost_ = false;
}

std::optional<DirectionCommand> directionForKey(const std::string& name) {
    using D = DirectionCommand;
    if (name == "up" || name == "w" || name == "pad_dpup") return D::Up;
    if (name == "down" || name == "s" || name == "pad_dpdown") return D::Down;
    if (name == "left" || name == "a" || name == "pad_dpleft") return D::Left;
    if (name == "right" || name == "d" || name == "pad_dpright") return D::Right;
    if (name == "space" || name == "pad_a") return D::Stop;
    return std::nullopt;
}

std::optional<DirectionCommand> StickDirections::update(float x, float y) {
    using D = DirectionCommand;
    auto along = [&](D d) {
        switch (d) {
        case D::Up: return -y;
        case D::Down: return y;
        case D::Left: return -x;
        case D::Right: return x;
        default: return 0.0f;
        }
    };
    // A tie goes to the horizontal axis. A centred stick yields Right with strength 0, which no
    // threshold lets through.
    D best = std::fabs(x) >= std::fabs(y) ? (x < 0 ? D::Left : D::Right) : (y < 0 ? D::Up : D::Down);
    float strength = along(best);
    if (held_) {
        float current = along(*held_);
        // After a release the code goes on, so one call can release and enter: from Right to (0.1,
        // -0.8), Right drops out at 0.1 and Up is returned.
        if (current < RELEASE_THRESHOLD) {
            held_.reset();
        } else {
            // Swinging straight from one direction into another still counts as a new command.
            if (best != *held_ && strength >= ENTER_THRESHOLD && strength > current) {
                held_ = best;
                return best;
            }
            return std::nullopt;
        }
    }
    if (strength >= ENTER_THRESHOLD) {
        held_ = best;
        return best;
    }
    return std::nullopt;
}

void Input::stickMoved(float x, float y) {
    if (auto d = stick_.update(x, y)) directions_.push_back(*d);
}

// The first pointer down becomes primary and stays so until its own up; the UI's event list
// receives every pointer.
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
    // With nothing pressed, pointer 0 still moves the position, so hovering works.
    if (primaryId_ == pointerId || (primaryId_ == -1 && pointerId == 0)) position_ = canvasPos;
}

void Input::pointerUp(int pointerId, Vec2 canvasPos) {
    events_.push_back({PointerEvent::Type::Up, pointerId, canvasPos});
    // A second finger still down is not promoted; it has to be lifted and pressed again to become
    // primary.
    if (primaryId_ != pointerId) return;
    primaryId_ = -1;
    wentUp_ = true;
    held_ = false;
    position_ = canvasPos;
}

void Input::keyDown(const std::string& name) {
    pressed_.push_back(name);
    // Scripted and real keys both come through here, so both steer the same way.
    if (auto d = directionForKey(name)) directions_.push_back(*d);
    // Repeated downs add to pressed_ and directions_ each time but to the held list once.
    if (!keyHeld(name)) held_keys_.push_back(name);
}

void Input::keyUp(const std::string& name) { std::erase(held_keys_, name); }

bool Input::keyPressed(const std::string& name) const {
    return std::find(pressed_.begin(), pressed_.end(), name) != pressed_.end();
}

bool Input::keyHeld(const std::string& name) const {
    return std::find(held_keys_.begin(), held_keys_.end(), name) != held_keys_.end();
}

// Installing null returns to the default instance. The installed object is not owned and must
// outlive its use here.
Input& Input::current() { return installed ? *installed : defaultInput; }
void Input::install(Input* input) { installed = input; }

} // namespace engine
