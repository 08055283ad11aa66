// The episode's summary after its boss: the episode bonus, the enemies caught, the tier it unlocks,
// with Next and a way back to the menu.
#pragma once

#include <map>
#include <string>

#include "engine/Drawables.h"
#include "screens/MobsCollected.h"
#include "screens/ModalScreen.h"

namespace plonk {

/// Marks the episode completed when it shows; Next moves on to the next episode, or after the last
/// one to the next tier's first, and after the last tier's last episode to the menu.
class EpisodeCompleteModalScreen : public ModalScreen {
public:
    engine::TextRenderer* episodeScoreText = nullptr;
    engine::TextRenderer* unlockedTierText = nullptr;
    MobsCollected mobs;

    const char* screenName() const override { return "EpisodeComplete"; }
    void refreshUnlockText();
    void setEpisodeScore(int score);
    void setMobsCollected(const std::map<std::string, int>& tracker) { mobs.setMobsCollected(tracker); }
    void onNextEpisode();
    void onMainMenu();
    void disappearAnimationComplete() override;
protected:
    void build() override;
    void onActivated() override;
private:
    bool isLastEpisode_ = false;
    bool isLastTier_ = false;
};

} // namespace plonk
