// The banner shown before play starts: the level's goal, or the boss's warning on a boss level.
#pragma once

#include "engine/Drawables.h"
#include "screens/ModalScreen.h"

namespace plonk {

/// Shows the get-ready text with its own clip ("GetReadyBanner") and hides itself when that clip
/// ends; it opens no closing animation and leads to nothing else.
class GetReadyBanner : public ModalScreen {
public:
    engine::TextRenderer* getReadyText = nullptr;
    void setGoalFillRate(float rate);
    void setBossText();
    void onShow() override;
    /// The banner's own animation ended: it hides itself.
    void onAnimationComplete() override;
    const char* screenName() const override { return "GetReady"; }
protected:
    void build() override;
    void onActivated() override { onShow(); }
};

} // namespace plonk
