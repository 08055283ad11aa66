/*
 * Runs the level select screen, which shows either an offer to resume a saved game or a browser of
 * episodes and tiers. build() makes both groups once, and each activation picks one of them from
 * LevelLoadingInfoCache. In the browser, the buttons and swipes change currentEpisodeIndex or
 * currentTier and then call updateLevelCell(), which redraws the card and works out playable_.
 * Starting a level writes the choice into LevelLoadingInfoCache and asks the main menu to load the
 * game scene. Resuming loads the same scene with the cache left as it is.
 */
#include "screens/menu/LevelSelectMenuController.h"

#include <algorithm>

#include "data/EpisodesManager.h"
#include "data/LevelLoadingInfoCache.h"
#include "engine/FocusScope.h"
#include "engine/Trace.h"
#include "progress/UserSaveData.h"
#include "screens/UiBuild.h"
#include "screens/menu/MainMenuController.h"
#include "screens/menu/MenuLook.h"
#include "services/AnalyticsCache.h"
#include "services/PlayServices.h"

namespace plonk {

using namespace menu_look;

namespace {

std::string tierLabel(TierLevel tier) { return ui::tr("tier" + std::to_string(tierNumber(tier))); }

engine::Button& arrowButton(engine::Node& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size, const std::string& icon) {
    engine::Button& b = ui::button(parent, name, pos, size, "", ui::Palette::BUTTON_QUIET);
    ui::image(b.node(), "icon", {0, 0}, icon, {72, 72}, 5);
    return b;
}

} // namespace

// currentLevelIndex counts from 0, so a game that still stands in its first level brings no offer.
// startLevel() and dontResumeButtonPressed() set the index back to 0, which also withdraws the
// offer.
bool LevelSelectMenuController::shouldOfferResume() {
    return LevelLoadingInfoCache::currentLevelIndex > 0 && !LevelLoadingInfoCache::quitOnContinueDialog();
}

// With number 2 as the highest unlocked, tier 1 gives 2, while tier 2 gives 3, which is past the
// limit and wraps to Regular. With nothing but Regular unlocked the result stays Regular.
TierLevel LevelSelectMenuController::tierUp(TierLevel tier, TierLevel maxUnlocked) {
    int next = tierNumber(tier) + 1;
    return next > tierNumber(maxUnlocked) ? TierLevel::Regular : static_cast<TierLevel>(next);
}

// Stepping below number 0 wraps to the highest unlocked tier. The upper end is not checked here,
// so the tier passed in must already be within the limit; switchToNormalGroup() sees to that for
// currentTier.
TierLevel LevelSelectMenuController::tierDown(TierLevel tier, TierLevel maxUnlocked) {
    int next = tierNumber(tier) - 1;
    return next < 0 ? maxUnlocked : static_cast<TierLevel>(next);
}

// Without a manager the constant stands in, so the wrapping of the episode buttons still has an
// upper end.
int LevelSelectMenuController::episodesAmount() const {
    return EpisodesManager::instance ? EpisodesManager::instance->getEpisodesAmount() : EpisodesManager::EPISODES_AMOUNT;
}

void LevelSelectMenuController::build() {
    MainMenuController* m = menu();
    // Both cards are handed the address of this member further down, so it is filled before they
    // are built and must not become a local variable.
    patterns_ = PatternsArchive::fromGridPatterns();
    // Episodes count from 1, so the portrait of episode n lands at index n - 1, as
    // getSpritePortraitForEpisode() expects.
    for (int e = 1; e <= EpisodesManager::EPISODES_AMOUNT; ++e) episodesSprites.push_back("Art/Episodes/episode_" + std::to_string(e) + ".svg");
    // Indexed directly by tier number, with no range check, when a card is shown. A new tier
    // therefore needs its background added here.
    for (int t = 0; t < 4; ++t) tiersSprites.push_back("Art/Menu/Backdrop" + std::to_string(t) + ".svg");
    bgImage = backdropImage_;

    backButton(*content_).onClick.add([m] {
        if (m) m->goToMainScreen();
    });
    ui::localisedLabel(*content_, "title", at(450, 110), "select_episode", 64, GOLD).maxWidth = 500;

    swipeController = &node().addComponent<SwipeControl>();

    // The browser.
    normalGroup = &content_->createChild("browser");
    // A child of the browser group, so it disappears with the browser, yet it has its own switch
    // because switchToNormalGroup() hides it while Regular is the only unlocked tier.
    tiersSelector = &normalGroup->createChild("tiers");
    arrowButton(*tiersSelector, "tier down", at(290, 262), {120, 120}, "Art/Menu/ArrowDown.svg").onClick.add([this] { onTierDownButtonPressed(); });
    arrowButton(*tiersSelector, "tier up", at(790, 262), {120, 120}, "Art/Menu/ArrowUp.svg").onClick.add([this] { onTierUpButtonPressed(); });
    engine::Node& tierPlate = tiersSelector->createChild("plate");
    tierPlate.transform().position = at(540, 262);
    ui::panel(tierPlate, {340, 100}, PLATE, 50.0f, 1);
    tiersSelectorText = &ui::label(*tiersSelector, "tier", at(540, 262), "", 52, INK);
    tiersSelectorText->maxWidth = 310;

    engine::Node& cardNode = normalGroup->createChild("card");
    cardNode.transform().position = at(540, 955);
    normalLevelCell = &cardNode.addComponent<LevelCell>();
    normalLevelCell->buildCard(&patterns_);
    arrowButton(*normalGroup, "previous", at(64, 845), {112, 220}, "Art/Menu/ArrowLeft.svg").onClick.add([this] { onPreviousLevelButtonPressed(); });
    arrowButton(*normalGroup, "next", at(1016, 845), {112, 220}, "Art/Menu/ArrowRight.svg").onClick.add([this] { onNextLevelButtonPressed(); });

    normalPlayButton = &ui::button(*normalGroup, "play", at(540, 1700), {600, 170}, "play", ui::Palette::BUTTON, 72);
    normalPlayButton->onClick.add([this] { onLevelButtonPressed(); });
    // Takes the same place and size as Play; updateLevelCell() shows one of the two and hides the
    // other.
    lockedPlayButton = &normalGroup->createChild("locked play");
    lockedPlayButton->transform().position = at(540, 1700);
    ui::panel(*lockedPlayButton, {600, 170}, {0.20f, 0.18f, 0.30f, 1.0f}, 40.0f, 3);
    ui::image(*lockedPlayButton, "lock", {-200, 0}, "Art/Menu/Lock.svg", {70, 82}, 4);
    // updateLevelCell() finds this text by the node name "label" to change its wording, so the
    // name must stay the same in both places.
    ui::localisedLabel(*lockedPlayButton, "label", {40, 0}, "locked", 56, MUTED, 4).maxWidth = 380;

    // The resume offer.
    resumeGroup = &content_->createChild("resume");
    ui::localisedLabel(*resumeGroup, "question", at(540, 262), "resume_question", 56, INK).maxWidth = 900;
    resumeInfoLabel = &ui::label(*resumeGroup, "position", at(540, 340), "", 46, GOLD);
    resumeTierLabel = &ui::label(*resumeGroup, "tier", at(540, 398), "", 40, MUTED);
    engine::Node& resumeCard = resumeGroup->createChild("card");
    resumeCard.transform().position = at(540, 960);
    resumeLevelCell = &resumeCard.addComponent<ResumeLevelCell>();
    resumeLevelCell->buildCard(&patterns_);
    resumeButton = &ui::button(*resumeGroup, "resume", at(540, 1590), {600, 150}, "resume", ui::Palette::BUTTON, 64);
    resumeButton->onClick.add([this] { resumeButtonPressed(); });
    ui::button(*resumeGroup, "new game", at(540, 1770), {600, 120}, "dont_resume", ui::Palette::BUTTON_QUIET, 52).onClick.add([this] {
        dontResumeButtonPressed();
    });
    // Hidden until onActivated() chooses a group.
    resumeGroup->setActive(false);
}

// The highest tier is read again on each activation, and before the groups are switched, because
// switchToNormalGroup() limits the shown tier by it. Declining the resume offer later relies on
// the same value.
void LevelSelectMenuController::onActivated() {
    maxUnlockedTier = UserSaveData::getHighestTierUnlocked();
    if (shouldOfferResume()) switchToResumeGroup();
    else switchToNormalGroup();
}

void LevelSelectMenuController::onBack() {
    if (MainMenuController* m = menu()) m->goToMainScreen();
}

void LevelSelectMenuController::switchToNormalGroup() {
    normalGroup->setActive(true);
    resumeGroup->setActive(false);
    // A cache past the last episode (the tier's end) opens on the last one.
    currentEpisodeIndex = LevelLoadingInfoCache::episodeIndexToLoad > 0 ? std::min(LevelLoadingInfoCache::episodeIndexToLoad, episodesAmount()) : 1;
    currentTier = LevelLoadingInfoCache::currentTier;
    // The cache may name a tier above the highest unlocked one: a cached 3 with 1 unlocked opens
    // on 1. This also gives tierUp() and tierDown() a starting point within their range.
    if (tierNumber(currentTier) > tierNumber(maxUnlockedTier)) currentTier = maxUnlockedTier;
    tiersSelector->setActive(maxUnlockedTier != TierLevel::Regular);
    enableSwiper();
    // Must come before the focus code below, which reads the interactable flag this call sets on
    // Play.
    updateLevelCell();
    // Play takes the focus when the screen opens, and again when the resume offer was declined.
    if (engine::FocusScope* scope = node().getComponent<engine::FocusScope>()) {
        scope->setFirstFocus(*normalPlayButton);
        // Play stays the first focus even when the shown episode is locked or unavailable, but the
        // focus is moved to it only when it can be pressed.
        if (normalPlayButton->interactable) scope->focus(*normalPlayButton);
    }
}

void LevelSelectMenuController::switchToResumeGroup() {
    // With the swipe handler still connected, a swipe would page through the hidden browser and
    // replace the background that both groups share.
    disableSwiper();
    tiersSelector->setActive(false);
    normalGroup->setActive(false);
    resumeGroup->setActive(true);
    updateResumeLevelCell();
    if (engine::FocusScope* scope = node().getComponent<engine::FocusScope>()) {
        scope->setFirstFocus(*resumeButton);
        if (resumeButton->interactable) scope->focus(*resumeButton);
    }
}

void LevelSelectMenuController::enableSwiper() {
    if (swipeController) swipeController->SetMethodToCall([this](SwipeControl::SWIPE_DIRECTION d, int changes) { onSwipe(d, changes); });
}

void LevelSelectMenuController::disableSwiper() {
    if (swipeController) swipeController->SetMethodToCall(nullptr);
}

// Episode 3 gives index 2. A number outside the list gets the first portrait instead of failing,
// and an empty list gives an empty path.
std::string LevelSelectMenuController::getSpritePortraitForEpisode(int epIndex) const {
    if (episodesSprites.empty()) return {};
    if (epIndex < 1 || epIndex > static_cast<int>(episodesSprites.size())) return episodesSprites.front();
    return episodesSprites[static_cast<size_t>(epIndex - 1)];
}

// Redraws everything that depends on the shown episode and tier, so it has to follow any change to
// currentEpisodeIndex or currentTier. It also decides whether Play may be used.
void LevelSelectMenuController::updateLevelCell() {
    EpisodesManager::Episode data = EpisodesManager::instance ? EpisodesManager::instance->getEpisode(currentEpisodeIndex, currentTier) : nullptr;
    std::string portrait = getSpritePortraitForEpisode(currentEpisodeIndex);
    bool unlocked = UserSaveData::isEpisodeUnlocked(currentEpisodeIndex, currentTier);
    // An empty slot (a tier whose files are missing) would start a level with nothing in it.
    bool available = data && !data->levelsData.empty();
    if (available) normalLevelCell->setEpisodeData(data, portrait, unlocked, currentTier);
    else normalLevelCell->setUnavailable(currentEpisodeIndex, portrait, currentTier);
    // The text function captures this copy, not the controller, so it keeps naming this tier
    // whatever currentTier becomes later.
    TierLevel tier = currentTier;
    ui::setText(*tiersSelectorText, [tier] { return tierLabel(tier); });
    if (bgImage) bgImage->image = tiersSprites[static_cast<size_t>(tierNumber(currentTier))];
    // Unlocked and available are separate conditions: an episode the player has earned may still
    // have no levels to play. onLevelButtonPressed() relies on this flag.
    playable_ = unlocked && available;
    normalPlayButton->node().setActive(playable_);
    normalPlayButton->interactable = playable_;
    lockedPlayButton->setActive(!playable_);
    // A slot without levels reads "unavailable" even when it is also locked; "locked" is kept for
    // episodes that do exist.
    if (engine::Node* label = lockedPlayButton->findChild("label"))
        if (auto* text = label->getComponent<engine::TextRenderer>()) ui::setText(*text, [available] { return ui::tr(available ? "locked" : "unavailable"); });
    engine::Trace::emit("episode_shown", {{"episode", currentEpisodeIndex}, {"tier", tierNumber(currentTier)}, {"unlocked", unlocked}, {"available", available}});
}

void LevelSelectMenuController::updateResumeLevelCell() {
    int episode = LevelLoadingInfoCache::episodeIndexToLoad;
    // The cache counts levels from 0, while the label and the markers count from 1: index 4 is
    // shown as level 5.
    int level = LevelLoadingInfoCache::currentLevelIndex + 1;
    // The saved game's own tier, not the browser's: a game of a higher tier shows that tier's episode.
    TierLevel tier = LevelLoadingInfoCache::currentTier;
    resumeInfoLabel->text = "EPISODE " + std::to_string(episode) + " - LEVEL " + std::to_string(level);
    ui::setText(*resumeTierLabel, [tier] { return tierLabel(tier); });
    if (bgImage) bgImage->image = tiersSprites[static_cast<size_t>(tierNumber(tier))];
    EpisodesManager::Episode data = EpisodesManager::instance ? EpisodesManager::instance->getEpisode(episode, tier) : nullptr;
    std::string portrait = getSpritePortraitForEpisode(episode);
    // Level 5 needs an episode with at least five levels. With only four the saved position does
    // not exist, so the card turns unavailable.
    bool available = data && level <= static_cast<int>(data->levelsData.size());
    if (available) {
        resumeLevelCell->setEpisodeData(data, portrait);
        if (resumeLevelCell->markers) resumeLevelCell->markers->setup(static_cast<int>(data->levelsData.size()), level);
    } else {
        resumeLevelCell->setUnavailable(episode, portrait);
    }
    // The button stays visible but cannot be used when the saved level is gone; the new game
    // button remains as the way on.
    resumeButton->interactable = available;
    engine::Trace::emit("resume_offered", {{"episode", episode}, {"level", level}, {"tier", tierNumber(tier)}, {"available", available}});
}

// A gesture that changed direction on its way is ignored. The others go through the button
// handlers, so they wrap and redraw in the same way; a swipe to the left brings the next episode.
void LevelSelectMenuController::onSwipe(SwipeControl::SWIPE_DIRECTION dir, int directionChanges) {
    if (directionChanges > 0) return;
    switch (dir) {
    case SwipeControl::SD_UP: onTierUpButtonPressed(); break;
    case SwipeControl::SD_DOWN: onTierDownButtonPressed(); break;
    case SwipeControl::SD_LEFT: onNextLevelButtonPressed(); break;
    case SwipeControl::SD_RIGHT: onPreviousLevelButtonPressed(); break;
    default: break;
    }
}

// Locked and empty episodes are not skipped; updateLevelCell() shows them as such. From episode 1
// of 6 this goes to 6.
void LevelSelectMenuController::onPreviousLevelButtonPressed() {
    currentEpisodeIndex = previousEpisode(currentEpisodeIndex, episodesAmount());
    updateLevelCell();
}

void LevelSelectMenuController::onNextLevelButtonPressed() {
    currentEpisodeIndex = nextEpisode(currentEpisodeIndex, episodesAmount());
    updateLevelCell();
}

// The episode number is kept when the tier changes. Swipes get here even while the tier selector
// is hidden; with only Regular unlocked they redraw the same card.
void LevelSelectMenuController::onTierUpButtonPressed() {
    currentTier = tierUp(currentTier, maxUnlockedTier);
    updateLevelCell();
}

void LevelSelectMenuController::onTierDownButtonPressed() {
    currentTier = tierDown(currentTier, maxUnlockedTier);
    updateLevelCell();
}

void LevelSelectMenuController::onLevelButtonPressed() {
    if (!playable_) return;
    AnalyticsCache::refreshEpisodesVariables();
    startLevel(currentEpisodeIndex);
}

// The game scene is loaded by name alone, so the cache carries the whole choice and must be
// complete before startGameScene(). The tier comes from currentTier, not from an argument.
void LevelSelectMenuController::startLevel(int index) {
    LevelLoadingInfoCache::episodeIndexToLoad = index;
    LevelLoadingInfoCache::currentLevelIndex = 0;
    LevelLoadingInfoCache::cachedScore = 0;
    LevelLoadingInfoCache::cachedLivesAmount = 3;
    LevelLoadingInfoCache::currentTier = currentTier;
    // A flag left set from an earlier game would keep shouldOfferResume() false for this one.
    LevelLoadingInfoCache::setQuitOnContinueDialog(false);
    if (PlayServices* s = PlayServices::current()) s->reportAchievementProgress("GAME_COUNT");
    if (MainMenuController* m = menu()) m->startGameScene();
}

// Leaves the cache untouched, so episode, level, tier, score and lives carry over into the game.
void LevelSelectMenuController::resumeButtonPressed() {
    if (!resumeButton->interactable) return;
    if (MainMenuController* m = menu()) m->startGameScene();
}

// Drops the saved progress but keeps the cached episode and tier, so the browser opens on the
// episode the player had been playing, within its usual limits.
void LevelSelectMenuController::dontResumeButtonPressed() {
    LevelLoadingInfoCache::currentLevelIndex = 0;
    LevelLoadingInfoCache::cachedScore = 0;
    LevelLoadingInfoCache::cachedLivesAmount = 3;
    switchToNormalGroup();
}

} // namespace plonk
