// What the level flow asks of the screens laid over it: the HUD's figures and the modal screens.
// The level owns these interfaces and the screens implement them, so the level never depends on
// the screens' classes.
#pragma once

#include <map>
#include <string>

#include "data/GameTypes.h"

namespace plonk {

/// The in-game HUD as the level flow fills it.
class LevelHud {
public:
    virtual ~LevelHud() = default;
    virtual void updateScore(int points) = 0;
    virtual void updateSoftCurrency(int amount) = 0;
    virtual void updateLife(int livesLeft) = 0;
    /// The captured share (0..1) against the goal in percent.
    virtual void updateFillRatio(float normRatio, float goalRatio) = 0;
    virtual void updateBossHpRatio(float hpLeft, float totalHp) = 0;
    virtual void updateLevelIndicator(int levelNumber, int levelAmount, TierLevel tier) = 0;
};

/// The modal screens the level flow opens: at most one shows at a time.
class LevelScreens {
public:
    virtual ~LevelScreens() = default;
    virtual void showGetReadyScreen(float goalFillRate, bool isBoss) = 0;
    virtual void showContinueScreen() = 0;
    virtual void showLevelCompleteScreen(int bonusScore, const std::map<std::string, int>& enemiesTracker) = 0;
    virtual void showEpisodeCompleteScreen(int episodeScore, const std::map<std::string, int>& enemiesTracker) = 0;
    virtual void hideAllModalScreens() = 0;
    /// True while a modal screen is open over the level (the get-ready banners do not count).
    virtual bool isScreenShown() const = 0;
};

} // namespace plonk
