// Recognises swipes and taps of the primary pointer: polled once per frame, it reports a direction
// each time the pointer has travelled far enough since the last report, and a tap when a touch
// ends without any swipe. Positions are canvas units of the 1080 x 1920 reference canvas, so the
// thresholds mean the same distance on every screen.
#pragma once

#include <functional>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Node.h"

namespace engine {
class Input;
}

namespace plonk {

class SwipeControl : public engine::Component {
public:
    enum SWIPE_DIRECTION {
        SD_UP = 0,
        SD_DOWN = 1,
        SD_LEFT = 2,
        SD_RIGHT = 3,
        SD_UP_RIGHT = 4,
        SD_DOWN_RIGHT = 5,
        SD_DOWN_LEFT = 6,
        SD_UP_LEFT = 7,
        SD_TOUCH = 8,
    };
    /// Receives the direction and the number of swipes recognised earlier in the same touch.
    using Callback = std::function<void(SWIPE_DIRECTION, int)>;

    /// Squared travel (canvas units squared) for the first swipe of a touch, about 22 units.
    static constexpr float FIRST_SWIPE_THRESHOLD_SQ = 500.0f;
    /// Squared travel for every further swipe of the same touch, about 77 units.
    static constexpr float NEXT_SWIPE_THRESHOLD_SQ = 6000.0f;

    engine::Event<SWIPE_DIRECTION, int> m_cCallback;
    engine::EventHandle m_cCurrentCallback = 0;
    /// Watch the primary pointer (button 0); otherwise button 1, which no device reports here.
    bool m_bLeftClick = true;
    bool m_bSwipePressed = false;
    engine::Vec2 m_vStarSwipePos;
    engine::Vec2 m_vEndSwipePos;
    /// Pointer travel since the last recognised swipe, canvas units (y down).
    engine::Vec2 m_vSwipeDirection;
    int m_iInputMouse = 0;
    /// Smallest normalised component that counts towards a direction.
    float m_fHeightSensibility = 0.2f;
    float m_fWidthSensibility = 0.2f;
    bool isTouching = false;
    int numOfDirectionChanges = 0;
    /// Where the pointer went down, canvas units.
    engine::Vec2 initialSwipePos;
    /// Pointer position at the last recognised swipe, canvas units.
    engine::Vec2 currentNodePos;

    /// Makes `callback` the only receiver installed through this call (an empty one just removes).
    void SetMethodToCall(Callback callback);

    /// Polls engine::Input::current().
    void update() override;
    /// One frame step over the given input state.
    void step(const engine::Input& input);

    /// The direction of a movement given in game orientation (y up), by the sensitivities.
    SWIPE_DIRECTION CheckAndComputeDirection4Direction(engine::Vec2 movementYUp) const;
};

} // namespace plonk
