// The episode's summary: the bonus, the unlocked tier and what comes after the episode.
#include "screens/EpisodeCompleteModalScreen.h"

#include "data/EpisodesManager.h"
#include "data/GameTypes.h"
#include "data/LevelLoadingInfoCache.h"
#include "level/GameController.h"
#include "progress/ProgressSaver.h"
#include "progress/UserSaveData.h"
#include "screens/ModalScreenColours.h"
#include "screens/UiBuild.h"
#include "services/AnalyticsCache.h"

namespace plonk {

using namespace modal_colours;

void EpisodeCompleteModalScreen::build() {
    // Over the top of the field with a light shade, as the level summary: the boss picture the
    // episode ends with stays in view below the panel.
    content_->transform().position = {540, 530};
    shadeOpacity = 0.3f;
    ui::panel(*content_, {900, 820}, ui::Palette::PANEL, 60.0f, 1);
    ui::localisedLabel(*content_, "title", {0, -330}, "episode_complete", 80, GOLD);
    ui::localisedLabel(*content_, "bonus caption", {0, -245}, "bonus", 40, MUTED);
    episodeScoreText = &ui::label(*content_, "score", {0, -185}, "0", 76, INK);
    unlockedTierText = &ui::label(*content_, "unlocked", {0, -110}, "", 48, GOLD);
    mobs.build(*content_, -10);
    ui::button(*content_, "next", {0, 190}, {600, 140}, "next").onClick.add([this] { onNextEpisode(); });
    ui::button(*content_, "menu", {0, 330}, {600, 110}, "quit", ui::Palette::BUTTON_QUIET, 52).onClick.add([this] { onMainMenu(); });
}

// The order matters: refreshUnlockText asks whether this episode is still uncompleted, so it has
// to run before markEpisodeCompleted, or the unlock line would not show. The save comes last so
// that it follows the new mark.
void EpisodeCompleteModalScreen::onActivated() {
    onShow();
    isLastEpisode_ = EpisodesManager::instance && EpisodesManager::instance->isOnLastEpisode();
    isLastTier_ = LevelLoadingInfoCache::currentTier == TierLevel::Tier3;
    refreshUnlockText();
    UserSaveData::markEpisodeCompleted(LevelLoadingInfoCache::episodeIndexToLoad, LevelLoadingInfoCache::currentTier);
    ProgressSaver::saveProgress(SaveReason::EPISODE_COMPLETED);
}

// The line shows only the first time a tier's last episode is completed, and not in Tier3, which
// has no tier after it. With a tier number of 1 the key is "unlocked_tier 2".
void EpisodeCompleteModalScreen::refreshUnlockText() {
    if (!unlockedTierText) return;
    bool show = isLastEpisode_ && !isLastTier_ &&
                !UserSaveData::isEpisodeCompleted(LevelLoadingInfoCache::episodeIndexToLoad, LevelLoadingInfoCache::currentTier);
    unlockedTierText->node().setActive(show);
    if (show) {
        int next = tierNumber(LevelLoadingInfoCache::currentTier) + 1;
        ui::setText(*unlockedTierText, [next] { return ui::tr("unlocked_tier " + std::to_string(next)); });
    }
}

void EpisodeCompleteModalScreen::setEpisodeScore(int score) {
    if (episodeScoreText) episodeScoreText->text = std::to_string(score);
}

// Only the cached level data moves on here; the level change itself waits for
// disappearAnimationComplete. After the last tier's last episode neither branch runs, because the
// game then goes to the menu.
void EpisodeCompleteModalScreen::onNextEpisode() {
    playClose("EpisodeCompleteModalDisappear");
    LevelLoadingInfoCache::cachedLivesAmount = 3;
    if (!isLastEpisode_) LevelLoadingInfoCache::setNextLevel();
    else if (!isLastTier_) LevelLoadingInfoCache::restartFromNextTier();
}

// Leaves at once, without the closing animation that Next plays; the cached lives go back to three
// here too.
void EpisodeCompleteModalScreen::onMainMenu() {
    LevelLoadingInfoCache::cachedLivesAmount = 3;
    if (game()) game()->quitToMainMenu();
}

// Uses the flags taken in onActivated, not the cache, which onNextEpisode has already been told to
// advance and which may now describe another episode or tier.
void EpisodeCompleteModalScreen::disappearAnimationComplete() {
    AnalyticsCache::refreshEpisodesVariables();
    if (!game()) return;
    if (isLastEpisode_ && isLastTier_) game()->quitToMainMenu();
    else game()->moveToNextLevel();
}

} // namespace plonk
