// The player's place (tier, episode, level) and the score and lives carried from one level to the
// next; it lives for the whole run and across restarts through save() and load(). The volumes and
// the continue-offer flag are read from and written to the preferences store at once.
#pragma once

#include "data/GameTypes.h"

namespace engine {
class Preferences;
}

namespace plonk {

class LevelLoadingInfoCache {
public:
    /// Number (1-based) of the episode being played or about to be played.
    static inline int episodeIndexToLoad = 1;
    /// Level within that episode, 0-based.
    static inline int currentLevelIndex = 0;
    /// Levels of that episode; set whenever a level is loaded.
    static inline int currentEpisodeLevelAmount = 10;
    static inline TierLevel currentTier = TierLevel::Regular;
    /// Capture-grid cell size in texels.
    static inline int selectedGridCellSize = 10;
    /// Score carried into the next level of the same episode.
    static inline int cachedScore = 0;
    static inline int cachedLivesAmount = 3;

    /// The store the cache and its settings use; the running application's when none is set.
    static void setPreferences(engine::Preferences* store);
    static engine::Preferences* preferences();

    /// 0..1; 0.5 when never set.
    static float musicVolume();
    static void setMusicVolume(float volume);
    static float sfxVolume();
    static void setSfxVolume(float volume);
    /// True while a level's continue offer is on screen: level select then offers no resume.
    static bool quitOnContinueDialog();
    static void setQuitOnContinueDialog(bool value);

    /// Next level; past the episode's last level, the first level of the next episode with the
    /// score cleared. Lives are kept.
    static void setNextLevel();
    /// First level of the first episode of the next tier, score cleared, lives full. Tier3 stays Tier3.
    static void restartFromNextTier();
    /// Writes the place, score, lives and tier and flushes the store.
    static void save();
    /// Reads what save() wrote; a fresh store gives episode 0, level 0, Regular, score 0, lives 3
    /// (the last two are written back).
    static void load();
    /// Back to the values at application start (tests).
    static void resetToInitialValues();
};

} // namespace plonk
