// A booster's start animation as the play field sees it. The play field shows the panel of the
// booster that starts, holds play and lets it go again when the panel's animation has finished;
// the HUD draws the panels, so it implements this interface and the play field never depends on
// the screens.
#pragma once

#include <functional>

#include "engine/Event.h"

namespace plonk {

class BoosterIntroPanel {
public:
    virtual ~BoosterIntroPanel() = default;

    /// Raised once the shown animation has ended.
    engine::Event<> animationFinishedEvent;

    /// Shows the panel and plays its animation from the start.
    virtual void showIntro() = 0;
    /// Hides the panel at once.
    virtual void hideIntro() = 0;

    engine::EventHandle addHandler(std::function<void()> handler) { return animationFinishedEvent.add(std::move(handler)); }
    void removeHandler(engine::EventHandle handle) { animationFinishedEvent.remove(handle); }
};

} // namespace plonk
