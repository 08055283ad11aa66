// The level's modal screens over a real level controller: show-time set-up runs when a screen is
// shown (not when the scene builds it), the pause screen and the start delay, and the trace events
// that let a whole game be followed from outside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Trace.h"
#include "playfield/LevelTestSupport.h"
#include "progress/ProgressTestSupport.h"
#include "screens/ContinueModalScreen.h"
#include "screens/LevelCompleteModalScreen.h"
#include "screens/ModalScreensController.h"
#include "screens/PauseModalScreen.h"

using plonk::GameController;
using plonk::LevelLoadingInfoCache;
using plonk::ModalScreensController;
using plonk::TierLevel;
using plonk::UserSaveData;

namespace {

// Puts the modal screens over a level that has already started, and records trace events as plain
// lines without times. Tests show a screen through the controller, let time pass with play(), and
// check the level index, the save data and the trace. SetUp chooses the episode and level after
// the start delay has run, so the tests count from level 3 of episode 2.
class ModalScreensTest : public plonk::testing::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        engine::Input::install(&input);
        engine::Trace::setObserver([this](const nlohmann::json& e) {
            std::string line = e["event"].get<std::string>();
            // A line is the event name followed by these values in order, as in "button_pressed
            // LevelComplete next". The values must be strings, since get<std::string>() throws on
            // anything else.
            for (const char* key : {"screen", "reason", "button"})
                if (e.contains(key)) line += std::string(" ") + e[key].get<std::string>();
            trace.push_back(line);
        });
        modals = &scene.root().createChild("modals").addComponent<ModalScreensController>();
        modals->attach(*game);
        {
            // The first frame starts the level (with no episodes loaded it falls back to a
            // default); the tests begin once its start delay is over.
            engine::LogCapture log;
            play(GameController::START_DELAY + 0.1f);
        }
        EXPECT_FALSE(game->gamePaused);
        trace.clear();
        LevelLoadingInfoCache::episodeIndexToLoad = 2;
        LevelLoadingInfoCache::currentLevelIndex = 3;
        LevelLoadingInfoCache::currentEpisodeLevelAmount = 10;
    }
    void TearDown() override {
        // The observer writes to this fixture's trace, so it is removed before the level is taken
        // down.
        engine::Trace::setObserver({});
        LevelFixture::TearDown();
        engine::Input::install(nullptr);
    }

    /// Runs the scene's components and routines for `seconds` in frames of 1/60 s.
    void play(float seconds, const char* key = nullptr) {
        // Adding up DT drifts a little, and the small allowance keeps that from adding a frame:
        // play(DT) runs exactly one.
        for (float t = 0.0f; t < seconds - 1e-4f; t += DT) {
            input.beginFrame();
            if (key) input.keyDown(key);
            key = nullptr;
            clock.setFixedDeltaTime(DT);
            clock.advance(DT);
            scene.update();
            scene.routines().update(DT, DT);
        }
    }
    bool traced(const std::string& line) const { return std::find(trace.begin(), trace.end(), line) != trace.end(); }

    static constexpr float DT = 1.0f / 60.0f;
    engine::Input input;
    ModalScreensController* modals = nullptr;
    std::vector<std::string> trace;
};

} // namespace

TEST_F(ModalScreensTest, SummariesDoNothingUntilShown) {
    // Longer than the summary's six-second timer, so a timer started when the scene was built
    // would have fired by now.
    play(8.0f);
    EXPECT_EQ(LevelLoadingInfoCache::currentLevelIndex, 3) << "no auto-advance while the level is played";
    EXPECT_FALSE(UserSaveData::isEpisodeCompleted(2, TierLevel::Regular)) << "building the scene completes nothing";
    EXPECT_FALSE(traced("screen_shown LevelComplete"));

    modals->showLevelCompleteScreen(1200, {});
    EXPECT_TRUE(traced("screen_shown LevelComplete"));
    play(5.9f);
    EXPECT_EQ(LevelLoadingInfoCache::currentLevelIndex, 3);
    play(0.2f);
    EXPECT_EQ(LevelLoadingInfoCache::currentLevelIndex, 4) << "six seconds after it is shown";
    // The timer has already advanced the level, so this late press must not advance it again.
    modals->levelCompleteModalScreen->onNext();
    play(7.0f);
    EXPECT_EQ(LevelLoadingInfoCache::currentLevelIndex, 4) << "Next runs once, timer or button";
}

TEST_F(ModalScreensTest, NextBeforeTheTimerAdvancesExactlyOneLevel) {
    modals->showLevelCompleteScreen(0, {});
    play(2.0f);
    // Raises the button's own click event, which also checks that the button is wired to the
    // screen and traced.
    modals->levelCompleteModalScreen->nextButton->onClick.raise();
    EXPECT_EQ(LevelLoadingInfoCache::currentLevelIndex, 4);
    EXPECT_TRUE(traced("button_pressed LevelComplete next"));
    // Eight seconds since the summary was shown, past the moment its timer would have fired.
    play(6.0f);
    EXPECT_EQ(LevelLoadingInfoCache::currentLevelIndex, 4);
}

TEST_F(ModalScreensTest, EpisodeIsMarkedCompletedWhenItsSummaryShows) {
    play(3.0f);
    EXPECT_FALSE(UserSaveData::isEpisodeCompleted(2, TierLevel::Regular));
    modals->showEpisodeCompleteScreen(5000, {});
    EXPECT_TRUE(UserSaveData::isEpisodeCompleted(2, TierLevel::Regular));
    EXPECT_TRUE(traced("screen_shown EpisodeComplete"));
}

TEST_F(ModalScreensTest, EpisodeCompletionAndGameOverAreSavedAtOnce) {
    progress_test::StoreFixture store;
    // Loads the save data after the store is in place, so the checks below read what this test
    // wrote.
    UserSaveData::loadFromDisk();
    trace.clear();
    modals->showEpisodeCompleteScreen(5000, {});
    EXPECT_TRUE(traced("progress_saved episode_completed"));
    EXPECT_NE(store.storedText(plonk::PreferenceKeys::SAVE_DATA).value_or("").find(R"("Episode_complete_2":1)"), std::string::npos)
        << "a quit now keeps the completed episode";

    modals->hideAllModalScreens();
    trace.clear();
    modals->showContinueScreen();
    // Declining the continue ends the game, and the save follows within the two seconds played.
    modals->continueModalScreen->onNo();
    play(2.0f);
    EXPECT_TRUE(traced("progress_saved game_over"));
}

TEST_F(ModalScreensTest, BackKeyResumesAndTheTraceSaysWhy) {
    play(0.1f);
    modals->showPauseScreen("back");
    ASSERT_TRUE(game->gamePaused);
    EXPECT_TRUE(traced("paused back"));
    EXPECT_TRUE(traced("screen_shown Pause"));
    play(0.5f);
    // A single frame with the key down. The count below must be one, so the press that closes the
    // screen may not be handled twice.
    play(DT, "back");
    EXPECT_FALSE(game->gamePaused);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "resumed back"), 1);
    EXPECT_TRUE(traced("screen_closed Pause"));
}

TEST_F(ModalScreensTest, FocusLossPausesPlayButNotASummary) {
    play(0.1f);
    input.windowFocusLost();
    // Calls the controller directly: play() would begin a new input frame before the controller
    // could see the lost focus.
    modals->update();
    EXPECT_TRUE(game->gamePaused);
    EXPECT_TRUE(traced("screen_shown Pause"));
    EXPECT_TRUE(traced("paused focus"));
    EXPECT_EQ(modals->current(), modals->pauseModalScreen);

    game->resumeGameFromPause();
    // With a summary already up, losing focus must neither replace it with the pause screen nor
    // trace a pause.
    modals->showLevelCompleteScreen(0, {});
    trace.clear();
    input.windowFocusLost();
    modals->update();
    EXPECT_EQ(modals->current(), modals->levelCompleteModalScreen);
    EXPECT_FALSE(traced("paused focus"));
}

// The level starts 2.2 s after it loads; a pause within that time must not let it start under the
// pause screen, nor a resume within it start it early.
TEST_F(ModalScreensTest, PauseDuringTheStartDelayHoldsTheLevel) {
    struct Case {
        float pauseAt, resumeAt;
    };
    // The first case pauses just before the 2.2 s delay ends and resumes after it; the other two
    // pause and resume within it.
    const Case cases[] = {{2.1f, 4.0f}, {0.5f, 1.0f}, {1.0f, 2.1f}};
    engine::LogCapture log; // no episodes are loaded: the level falls back to a default
    for (const Case& c : cases) {
        game->start();
        play(c.pauseAt);
        modals->showPauseScreen("button");
        play(c.resumeAt - c.pauseAt);
        EXPECT_TRUE(game->gamePaused) << c.pauseAt << " played under the pause screen";
        game->resumeGameFromPause();
        // Time under the pause screen counts towards the delay. Resuming at 4.0 s therefore starts
        // play at once, while resuming at 1.0 s leaves the level held for another 1.2 s.
        bool delayOver = c.resumeAt > GameController::START_DELAY;
        EXPECT_EQ(game->gamePaused, !delayOver) << c.pauseAt << "-" << c.resumeAt;
        // Plays to 0.05 s past the end of the delay: 1.25 s when resumed at 1.0 s. For 4.0 s the
        // result is negative and no frame runs, as the level is already in play.
        play(GameController::START_DELAY - c.resumeAt + 0.05f);
        EXPECT_FALSE(game->gamePaused) << c.pauseAt << "-" << c.resumeAt << " never started";
        // Stops what this case left running, so an old start delay cannot release the level in the
        // next one.
        scene.routines().stopAll();
    }
}
