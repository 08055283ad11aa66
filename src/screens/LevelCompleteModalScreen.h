// The level's summary: its score, the bonus and the enemies caught, with Next.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Drawables.h"
#include "engine/Widgets.h"
#include "screens/MobsCollected.h"
#include "screens/ModalScreen.h"

namespace plonk {

/// Advances to the next level once, by Next or by itself after AUTO_NEXT_DELAY, saving progress on
/// the way; the level loads when the closing animation has ended.
class LevelCompleteModalScreen : public ModalScreen {
public:
    /// Seconds after which the screen advances by itself.
    static constexpr float AUTO_NEXT_DELAY = 6.0f;
    engine::TextRenderer* bonusScoreText = nullptr;
    engine::TextRenderer* scoreText = nullptr;
    engine::Button* nextButton = nullptr;
    MobsCollected mobs;
    std::function<void()> saveProgress;

    const char* screenName() const override { return "LevelComplete"; }
    void setBonusScore(int bonus);
    void setMobsCollected(const std::map<std::string, int>& tracker) { mobs.setMobsCollected(tracker); }
    void onNext();
    void disappearAnimationComplete() override;
protected:
    void build() override;
    void onActivated() override;
private:
    bool nextDone_ = false;
    bool scheduled_ = false;
};

} // namespace plonk
