// Level select: the resume offer for a game left after its first level, and the episode browser
// over episodes 1..6 and the tiers up to the highest unlocked, with buttons and swipes, locked
// and unavailable cards, and Play.
#pragma once

#include <string>
#include <vector>

#include "data/GameTypes.h"
#include "engine/Widgets.h"
#include "playfield/SwipeControl.h"
#include "screens/menu/LevelCell.h"
#include "screens/menu/MenuScreen.h"

namespace plonk {

class LevelSelectMenuController : public MenuScreen {
public:
    using MenuScreen::MenuScreen;
    const char* screenName() const override { return "LevelSelect"; }

    engine::Node* resumeGroup = nullptr;
    engine::Node* normalGroup = nullptr;
    engine::TextRenderer* resumeInfoLabel = nullptr;
    engine::TextRenderer* resumeTierLabel = nullptr;
    LevelCell* normalLevelCell = nullptr;
    ResumeLevelCell* resumeLevelCell = nullptr;
    /// Portrait per episode (index = episode number - 1) and background per tier (index = tier).
    std::vector<std::string> episodesSprites;
    std::vector<std::string> tiersSprites;
    engine::Button* normalPlayButton = nullptr;
    engine::Node* lockedPlayButton = nullptr;
    engine::Button* resumeButton = nullptr;
    engine::Node* tiersSelector = nullptr;
    engine::TextRenderer* tiersSelectorText = nullptr;
    SwipeControl* swipeController = nullptr;
    engine::ImageRenderer* bgImage = nullptr;

    int currentEpisodeIndex = 1;
    TierLevel currentTier = TierLevel::Regular;
    TierLevel maxUnlockedTier = TierLevel::Regular;

    /// A game was left after its first level and not on the continue offer: the resume offer.
    static bool shouldOfferResume();
    /// Next and previous episode of `amount`, wrapping.
    static int nextEpisode(int episode, int amount) { return episode >= amount ? 1 : episode + 1; }
    static int previousEpisode(int episode, int amount) { return episode <= 1 ? amount : episode - 1; }
    /// Tier up and down among Regular..maxUnlocked, wrapping.
    static TierLevel tierUp(TierLevel tier, TierLevel maxUnlocked);
    static TierLevel tierDown(TierLevel tier, TierLevel maxUnlocked);

    void switchToNormalGroup();
    void switchToResumeGroup();
    void updateLevelCell();
    void updateResumeLevelCell();
    void enableSwiper();
    void disableSwiper();
    void onSwipe(SwipeControl::SWIPE_DIRECTION dir, int directionChanges);
    void onPreviousLevelButtonPressed();
    void onNextLevelButtonPressed();
    void onTierUpButtonPressed();
    void onTierDownButtonPressed();
    void onLevelButtonPressed();
    void resumeButtonPressed();
    void dontResumeButtonPressed();
    void startLevel(int index);
    std::string getSpritePortraitForEpisode(int epIndex) const;
    /// True when the shown episode can be played (unlocked and present).
    bool canPlayShownEpisode() const { return playable_; }

protected:
    void build() override;
    void onActivated() override;
    void onBack() override;

private:
    int episodesAmount() const;
    PatternsArchive patterns_;
    bool playable_ = false;
};

} // namespace plonk
