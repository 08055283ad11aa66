/*
 * Turns pointer movement into direction reports through a small state machine. A press resets the
 * origin and the count, each report moves the origin to the pointer and raises the count, and a
 * release with the count still at zero is reported as a tap.
 */
#include "playfield/SwipeControl.h"

#include <cmath>

#include "engine/Input.h"

namespace plonk {

void SwipeControl::SetMethodToCall(Callback callback) {
    // Only the receiver installed here is removed; others added to the event directly stay.
    if (m_cCurrentCallback != 0) m_cCallback.remove(m_cCurrentCallback);
    m_cCurrentCallback = 0;
    if (callback) m_cCurrentCallback = m_cCallback.add(std::move(callback));
}

void SwipeControl::update() { step(engine::Input::current()); }

void SwipeControl::step(const engine::Input& input) {
    if (m_cCallback.empty()) return;
    m_iInputMouse = m_bLeftClick ? 0 : 1;
    // Only the primary pointer exists as a button; index 1 never goes down.
    bool watched = m_iInputMouse == 0;
    engine::Vec2 pointer = input.pointerPosition();
    if (watched && input.pointerWentDown()) {
        isTouching = true;
        initialSwipePos = currentNodePos = pointer;
        numOfDirectionChanges = 0;
    }
    if (!isTouching) return;
    // The release is handled before travel is measured, so movement in that frame makes no swipe.
    if (input.pointerWentUp()) {
        isTouching = false;
        if (numOfDirectionChanges == 0) m_cCallback.raise(SD_TOUCH, 0);
        return;
    }
    m_vSwipeDirection = pointer - currentNodePos;
    float threshold = numOfDirectionChanges == 0 ? FIRST_SWIPE_THRESHOLD_SQ : NEXT_SWIPE_THRESHOLD_SQ;
    float lengthSq = m_vSwipeDirection.x * m_vSwipeDirection.x + m_vSwipeDirection.y * m_vSwipeDirection.y;
    // A first move of (20, 12) gives 544 and passes 500; a later one needs more than 6000.
    if (lengthSq > threshold) {
        // Canvas y grows downwards; directions are named as the player sees them.
        SWIPE_DIRECTION d = CheckAndComputeDirection4Direction({m_vSwipeDirection.x, -m_vSwipeDirection.y});
        m_cCallback.raise(d, numOfDirectionChanges);
        currentNodePos = pointer;
        ++numOfDirectionChanges;
    }
}

SwipeControl::SWIPE_DIRECTION SwipeControl::CheckAndComputeDirection4Direction(engine::Vec2 v) const {
    float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length <= 0.0f) return SD_UP;
    engine::Vec2 n{v.x / length, v.y / length};
    float w = m_fWidthSensibility, h = m_fHeightSensibility;
    if ((n.x > 0 && n.x > w) || (n.x < 0 && n.x < -w)) {
        // With the default sensibilities, a diagonal counts as vertical from 30 degrees off the
        // horizontal: (0.8, 0.6) is up, (0.9, 0.43) is right.
        if (n.y >= 0.5f && n.y > h) return SD_UP;
        if (n.y <= -0.5f && n.y < -h) return SD_DOWN;
        return n.x > 0 ? SD_RIGHT : SD_LEFT;
    }
    return n.y >= 0 ? SD_UP : SD_DOWN;
}

} // namespace plonk
