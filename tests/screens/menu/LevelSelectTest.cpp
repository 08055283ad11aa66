// Level select over the shipped episodes: browsing wraps, swipes that turned are ignored, the
// resume offer shows only for a game left after its first level, locked and empty episodes
// cannot be played, and the resume card shows the saved game's own tier.
#include "screens/menu/LevelSelectMenuController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "data/LevelLoadingInfoCache.h"
#include "data/TestGame.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "progress/UserSaveData.h"
#include "screens/menu/MainMenuController.h"
#include "support/TempDir.h"

using plonk::LevelLoadingInfoCache;
using plonk::LevelSelectMenuController;
using plonk::SwipeControl;
using plonk::TierLevel;
using plonk::UserSaveData;

namespace {

// Episodes count from 1, so with six of them the next after 6 is 1 and the one before 1 is 6. The
// functions are static and take the limit as an argument, so no screen or save is needed.
TEST(LevelSelect, EpisodesAndTiersWrapAround) {
    struct EpisodeCase {
        int from, next, previous;
    } episodes[] = {{1, 2, 6}, {3, 4, 2}, {6, 1, 5}};
    for (const EpisodeCase& c : episodes) {
        EXPECT_EQ(LevelSelectMenuController::nextEpisode(c.from, 6), c.next) << c.from;
        EXPECT_EQ(LevelSelectMenuController::previousEpisode(c.from, 6), c.previous) << c.from;
    }
    // Tiers wrap at the highest unlocked one, not at the last that exists: with Tier2 as the
    // limit, going down from Regular lands on Tier2, and going up from Tier2 returns to Regular.
    // When only Regular is open, both directions stay put.
    struct TierCase {
        TierLevel from, highest, up, down;
    } tiers[] = {
        {TierLevel::Regular, TierLevel::Regular, TierLevel::Regular, TierLevel::Regular},  // only the regular tier
        {TierLevel::Regular, TierLevel::Tier2, TierLevel::Tier1, TierLevel::Tier2},
        {TierLevel::Tier2, TierLevel::Tier2, TierLevel::Regular, TierLevel::Tier1},
        {TierLevel::Tier3, TierLevel::Tier3, TierLevel::Regular, TierLevel::Tier2},
    };
    for (const TierCase& c : tiers) {
        EXPECT_EQ(LevelSelectMenuController::tierUp(c.from, c.highest), c.up);
        EXPECT_EQ(LevelSelectMenuController::tierDown(c.from, c.highest), c.down);
    }
}

/// Level select built under a menu that is held still (only this screen is under test), over
/// the shipped episodes and a fresh save.
class LevelSelectScreen : public ::testing::Test {
protected:
    data_test::DataTestEnvironment env;
    data_test::TestGame game;
    engine::Scene scene{"menu"};
    LevelSelectMenuController* screen = nullptr;
    engine::LogCapture log;

    void SetUp() override {
        // The save is static state shared between tests, so it is reset before loading here and
        // again in TearDown, to keep one test's unlocked episodes out of the next.
        UserSaveData::resetToInitialValues();
        UserSaveData::loadFromDisk();
        // The packaged episodes load over several driver steps. The screen is built only once they
        // have finished, because its cards and play buttons depend on them.
        ASSERT_TRUE(game.driver.runUntil([&] { return game.episodes->packagedLoadingFinished(); }));
        engine::Node& held = scene.root().createChild("menu");
        // The parent menu is switched off before its component is added, so the component never
        // sits on an active node.
        held.setActive(false);
        auto& menu = held.addComponent<plonk::MainMenuController>();
        // Records the requested scene's name instead of loading it, so a test can tell whether
        // play was started and with which scene.
        menu.loadScene = [this](const std::string& s) { loaded = s; };
        engine::Node& n = scene.root().createChild("level select");
        screen = &n.addComponent<LevelSelectMenuController>(&menu);
        n.setActive(false);
        // The screen is armed while its node is off, so the first activation after arming is the
        // one a test makes through open().
        screen->arm();
    }
    void TearDown() override {
        // The components are destroyed before the save is reset, so none of them is still alive
        // when its values change.
        scene.destroyAll();
        UserSaveData::resetToInitialValues();
    }
    // Switching off first makes this a real activation even when the screen is already showing.
    // Tests write the saved place first and call this afterwards, so that the screen picks it up.
    void open() {
        screen->node().setActive(false);
        screen->node().setActive(true);
    }
    // A missing label gives "(none)", so the test fails with a readable mismatch instead of a null
    // dereference.
    std::string text(engine::TextRenderer* t) const { return t ? t->text : "(none)"; }
    // Stays empty until a scene is asked for, so an empty string proves that a press was refused.
    std::string loaded;
};

// The rows build on each other: each swipe starts from the episode and tier that the previous row
// left. The first moves 2 to 3, the second is ignored for its one turn, and the third goes back to
// 2. Reordering or removing a row changes what the later ones must expect.
TEST_F(LevelSelectScreen, SwipesBrowseUnlessTheyTurnedAndDiagonalsDoNothing) {
    UserSaveData::markEpisodeCompleted(6, TierLevel::Regular);  // Tier1 opens
    LevelLoadingInfoCache::episodeIndexToLoad = 2;
    open();
    ASSERT_EQ(screen->currentEpisodeIndex, 2);
    struct Case {
        SwipeControl::SWIPE_DIRECTION dir;
        int changes;
        int episode;
        TierLevel tier;
    } cases[] = {
        {SwipeControl::SD_LEFT, 0, 3, TierLevel::Regular},
        {SwipeControl::SD_LEFT, 1, 3, TierLevel::Regular},  // turned during the gesture
        {SwipeControl::SD_RIGHT, 0, 2, TierLevel::Regular},
        {SwipeControl::SD_UP, 0, 2, TierLevel::Tier1},
        {SwipeControl::SD_UP, 0, 2, TierLevel::Regular},   // past the highest unlocked
        {SwipeControl::SD_DOWN, 2, 2, TierLevel::Regular},
        {SwipeControl::SD_DOWN, 0, 2, TierLevel::Tier1},
        {SwipeControl::SD_UP_LEFT, 0, 2, TierLevel::Tier1},
        {SwipeControl::SD_TOUCH, 0, 2, TierLevel::Tier1},
    };
    for (const Case& c : cases) {
        screen->onSwipe(c.dir, c.changes);
        EXPECT_EQ(screen->currentEpisodeIndex, c.episode) << c.dir << " " << c.changes;
        EXPECT_EQ(screen->currentTier, c.tier) << c.dir << " " << c.changes;
    }
}

TEST_F(LevelSelectScreen, TheResumeOfferShowsOnlyForAGameLeftAfterItsFirstLevel) {
    // The offer needs both a level index above 0 and a game that was not left on the continue
    // offer: index 3 is offered or not depending on that flag alone, and index 1 is the earliest
    // that qualifies.
    struct Case {
        int levelIndex;
        bool leftOnContinueOffer;
        bool offered;
    } cases[] = {{0, false, false}, {3, false, true}, {3, true, false}, {1, false, true}};
    for (const Case& c : cases) {
        LevelLoadingInfoCache::episodeIndexToLoad = 1;
        LevelLoadingInfoCache::currentLevelIndex = c.levelIndex;
        LevelLoadingInfoCache::setQuitOnContinueDialog(c.leftOnContinueOffer);
        open();
        EXPECT_EQ(screen->resumeGroup->activeSelf(), c.offered) << c.levelIndex << " " << c.leftOnContinueOffer;
        // Exactly one of the two groups shows at a time.
        EXPECT_EQ(screen->normalGroup->activeSelf(), !c.offered) << c.levelIndex << " " << c.leftOnContinueOffer;
    }
}

TEST_F(LevelSelectScreen, DeclinedResumeOpensTheBrowserOnTheSavedEpisodeWithTheLevelReset) {
    // Completing the tiers unlocks Tier1 in the browser; otherwise it could not open on the saved
    // tier after the offer is declined.
    UserSaveData::markEpisodeCompleted(6, TierLevel::Regular);
    UserSaveData::markEpisodeCompleted(6, TierLevel::Tier1);
    LevelLoadingInfoCache::episodeIndexToLoad = 4;
    LevelLoadingInfoCache::currentLevelIndex = 6;
    LevelLoadingInfoCache::currentTier = TierLevel::Tier1;
    LevelLoadingInfoCache::cachedScore = 4200;
    LevelLoadingInfoCache::cachedLivesAmount = 1;
    open();
    ASSERT_TRUE(screen->resumeGroup->activeSelf());
    // The saved index 6 counts from 0, so the label reads level 7.
    EXPECT_EQ(text(screen->resumeInfoLabel), "EPISODE 4 - LEVEL 7");
    // Declining keeps the saved episode and tier as the browser's starting point but drops the run
    // itself: level and score go back to 0 and the lives to 3.
    screen->dontResumeButtonPressed();
    EXPECT_TRUE(screen->normalGroup->activeSelf());
    EXPECT_EQ(screen->currentEpisodeIndex, 4);
    EXPECT_EQ(screen->currentTier, TierLevel::Tier1);
    EXPECT_EQ(LevelLoadingInfoCache::currentLevelIndex, 0);
    EXPECT_EQ(LevelLoadingInfoCache::cachedScore, 0);
    EXPECT_EQ(LevelLoadingInfoCache::cachedLivesAmount, 3);
}

TEST_F(LevelSelectScreen, ALockedEpisodeShowsItsNumberTheLockedTextABlackPortraitAndNoPlay) {
    LevelLoadingInfoCache::episodeIndexToLoad = 1;
    open();
    // On a fresh save only the first episode is open, so one step forward lands on a locked one.
    screen->onNextLevelButtonPressed();
    plonk::LevelCell& card = *screen->normalLevelCell;
    EXPECT_EQ(text(card.levelTitleText), "#2 question_marks");  // no translation table: keys show
    EXPECT_TRUE(card.lockedInfo->activeSelf());
    EXPECT_FALSE(card.unlockedInfo->activeSelf());
    EXPECT_EQ(card.portrait->color, (engine::Color{0, 0, 0, 1}));
    EXPECT_FALSE(screen->normalPlayButton->node().activeSelf());
    EXPECT_TRUE(screen->lockedPlayButton->activeSelf());
    // Calls the handler directly although the play button is hidden: the handler has to refuse by
    // itself.
    screen->onLevelButtonPressed();
    EXPECT_TRUE(loaded.empty());

    screen->onPreviousLevelButtonPressed();
    EXPECT_EQ(text(card.levelTitleText), "#1 episode_desc_1");
    EXPECT_EQ(card.portrait->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(screen->normalPlayButton->interactable);
    // The same handler on an open episode writes the chosen episode and level 0 into the cache and
    // then asks for the game scene.
    screen->onLevelButtonPressed();
    EXPECT_EQ(loaded, "GameScene");
    EXPECT_EQ(LevelLoadingInfoCache::episodeIndexToLoad, 1);
    EXPECT_EQ(LevelLoadingInfoCache::currentLevelIndex, 0);
}

/// The shipped content as it would be without the first higher tier's episode files (a tier that
/// only a download fills): the content folder mirrored with links, less those files.
class ContentWithoutTier1 {
public:
    // Each folder on the way to the episode files is made as a real folder whose other entries are
    // links, because a link to the whole of "Data" would bring the left-out files back. The
    // resources are pointed at the mirror only once it is complete.
    ContentWithoutTier1() : saved_(engine::Resources::contentDirectory()) {
        namespace fs = std::filesystem;
        const fs::path real = saved_, mirror = dir_.path();
        for (const fs::directory_entry& e : fs::directory_iterator(real))
            if (e.path().filename() != "Data") fs::create_directory_symlink(e.path(), mirror / e.path().filename());
        fs::create_directories(mirror / "Data" / "Episodes");
        for (const fs::directory_entry& e : fs::directory_iterator(real / "Data"))
            if (e.path().filename() != "Episodes") fs::create_symlink(e.path(), mirror / "Data" / e.path().filename());
        for (const fs::directory_entry& e : fs::directory_iterator(real / "Data" / "Episodes")) {
            // Tier 1's files are "episode_E_1.json"; the regular tier's "episode_E.json".
            const std::string name = e.path().filename().string();
            // Both conditions are needed: "episode_1.json" also ends in "_1.json" but has one
            // underscore, and "episode_1_2.json" has two but ends differently. Only a name like
            // "episode_3_1.json" meets both.
            const bool tier1 = std::count(name.begin(), name.end(), '_') == 2 && name.ends_with("_1.json");
            if (!tier1) fs::create_symlink(e.path(), mirror / "Data" / "Episodes" / name);
        }
        engine::Resources::setContentDirectory(mirror.string());
    }
    // The body runs before the members are destroyed, so the real folder is in use again before
    // the temporary one is removed.
    ~ContentWithoutTier1() { engine::Resources::setContentDirectory(saved_); }

private:
    testing_support::TempDir dir_;
    std::string saved_;
};

/// Level select over that content: every slot of Tier1 is empty.
class LevelSelectWithoutTier1 : public LevelSelectScreen {
protected:
    // Built with the fixture, so the mirror is in place before SetUp waits for the episodes to
    // load.
    ContentWithoutTier1 content;
};

TEST_F(LevelSelectWithoutTier1, AnEpisodeSlotWithoutAnEpisodeIsUnavailableAndCannotStart) {
    // Unlocks Tier1, so that play is refused because the slot is empty and not because the tier is
    // locked.
    UserSaveData::markEpisodeCompleted(6, TierLevel::Regular);
    LevelLoadingInfoCache::episodeIndexToLoad = 1;
    LevelLoadingInfoCache::currentTier = TierLevel::Tier1;
    open();
    ASSERT_EQ(screen->currentTier, TierLevel::Tier1);
    ASSERT_EQ(game.episodes->getEpisode(1, TierLevel::Tier1), nullptr);
    EXPECT_TRUE(screen->normalLevelCell->unavailableInfo->activeSelf());
    EXPECT_FALSE(screen->canPlayShownEpisode());
    EXPECT_FALSE(screen->normalPlayButton->interactable);
    screen->onLevelButtonPressed();
    EXPECT_TRUE(loaded.empty());
}

TEST_F(LevelSelectWithoutTier1, TheResumeCardShowsTheSavedGamesTierNotTheBrowsers) {
    UserSaveData::markEpisodeCompleted(6, TierLevel::Regular);
    LevelLoadingInfoCache::episodeIndexToLoad = 2;
    // A level index above 0 brings up the resume card. That is why the browser stays on Regular
    // here, while the test before, with no resume offer, opened it on Tier1.
    LevelLoadingInfoCache::currentLevelIndex = 4;
    LevelLoadingInfoCache::currentTier = TierLevel::Tier1;
    open();
    ASSERT_TRUE(screen->resumeGroup->activeSelf());
    EXPECT_EQ(screen->currentTier, TierLevel::Regular);  // the browser's own tier, untouched
    EXPECT_EQ(text(screen->resumeTierLabel), "tier1");
    EXPECT_EQ(screen->bgImage->image, "Art/Menu/Backdrop1.svg");
    // Tier1 has no episode 2 here: the saved game cannot be resumed, and the card says so instead of
    // showing the regular tier's episode.
    EXPECT_FALSE(screen->resumeButton->interactable);
    EXPECT_TRUE(screen->resumeLevelCell->levelDescText->node().activeSelf());
    screen->resumeButtonPressed();
    EXPECT_TRUE(loaded.empty());

    // The same saved place in a tier that has the episode: the button works again, the card has
    // one marker for each of ten levels, and resuming keeps level index 4 instead of starting
    // over.
    LevelLoadingInfoCache::currentTier = TierLevel::Regular;
    open();
    EXPECT_TRUE(screen->resumeButton->interactable);
    EXPECT_EQ(screen->resumeLevelCell->markers->markers.size(), 10u);
    screen->resumeButtonPressed();
    EXPECT_EQ(loaded, "GameScene");
    EXPECT_EQ(LevelLoadingInfoCache::currentLevelIndex, 4);
}

// Offsets are measured from the row's centre, (i - (n - 1) / 2) times the spacing: marker 0 of 4
// at spacing 48 lies at -1.5 * 48 = -72, and a single marker at 0.
TEST(LevelMarkers, MarkersAreCentredAndShowDoneCurrentAndAhead) {
    struct Case {
        int n, i;
        float offset;
    } cases[] = {{1, 0, 0}, {3, 0, -48}, {3, 2, 48}, {4, 0, -72}, {4, 3, 72}, {10, 0, -216}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(plonk::LevelMarkerController::markerOffset(c.i, c.n, 48), c.offset) << c.n << " " << c.i;

    engine::Scene scene{"markers"};
    auto& row = scene.root().createChild("row").addComponent<plonk::LevelMarkerController>();
    // The current level is given counting from 1, so 3 of 5 leaves markers 0 and 1 done, 2
    // current, and 3 and 4 ahead. The first and last markers take their images from the left and
    // right groups, those between from the middle one.
    row.setup(5, 3);
    ASSERT_EQ(row.markers.size(), 5u);
    EXPECT_FLOAT_EQ(row.width, 300.0f);
    EXPECT_EQ(row.markers[0]->image, row.leftGroup.completedLevelImage);
    EXPECT_EQ(row.markers[1]->image, row.middleGroup.completedLevelImage);
    EXPECT_EQ(row.markers[2]->image, row.middleGroup.currentLevelImage);
    EXPECT_EQ(row.markers[3]->image, row.middleGroup.unreachedLevelImage);
    EXPECT_EQ(row.markers[4]->image, row.rightGroup.unreachedLevelImage);
    scene.destroyAll();
}

} // namespace
