// The boosters in a level: the HUD's buttons (and their keys) use them, each holds play for its
// intro, takes effect for its duration with the warning a second before the end, and is undone;
// the booster offer and the continue offer are paid in coins. Over a real level controller, play
// field, HUD, modal screens, the shipped configuration and a real preferences store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/SystemDataManager.h"
#include "engine/HttpClient.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Trace.h"
#include "playfield/LevelTestSupport.h"
#include "playfield/TouchStatusMarker.h"
#include "playfield/UiTouchControl.h"
#include "progress/BoostersManager.h"
#include "progress/CurrencyManager.h"
#include "progress/ProgressTestSupport.h"
#include "screens/BoosterIntro.h"
#include "screens/BuyBoosterModalScreen.h"
#include "screens/ContinueModalScreen.h"
#include "screens/GameUIManager.h"
#include "screens/GenericMessageModalScreen.h"
#include "screens/ModalScreensController.h"
#include "screens/UiBuild.h"

using plonk::BoosterType;
using plonk::ControlsSchemeType;
using plonk::DeltaTimeContext;
using plonk::GameController;
using plonk::LevelLoadingInfoCache;
using plonk::SystemDataManager;
using plonk::UserSaveData;

namespace {

// Builds a level with its boosters wired by hand and drives it frame by frame. SetUp connects the
// booster manager, HUD, intros, overlays and modal screens to the fixture's game, area and line,
// then plays past the start delay so that a test begins with the level running. Tests press keys
// through play() or call buttons and screens directly, then read the outcome from the game state,
// the saved text and the trace, which holds the time and words of the events seen since it was
// last cleared.
class BoostersInPlay : public plonk::testing::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        UserSaveData::loadFromDisk();
        engine::Input::install(&input);
        engine::Trace::setObserver([this](const nlohmann::json& e) {
            std::string line = e["event"].get<std::string>();
            // The values follow the event name in this key order, so the end of an intro reads
            // "screen_closed BoosterIntro Invulnerability". when() and count() match whole lines,
            // so reordering the keys would break them. The string check matters because
            // get<std::string>() throws on a value of another type.
            for (const char* key : {"screen", "type", "reason", "button"})
                if (e.contains(key) && e[key].is_string()) line += std::string(" ") + e[key].get<std::string>();
            trace.push_back({e["t"].get<double>(), line});
        });
        // Looks the manager up at call time and answers false while there is none. The hook is
        // static and outlives the fixture, which is why TearDown clears it.
        SystemDataManager::hooks.isBoosterActive = [](BoosterType b) {
            return plonk::BoostersManager::instance && plonk::BoostersManager::instance->isBoosterActive(b);
        };

        // The application-wide managers, as the splash leaves them.
        engine::Node& managers = scene.root().createChild("managers");
        managers.addComponent<SystemDataManager>(plonk::SystemDataServices{&http, &clock});
        managers.addComponent<plonk::CurrencyManager>();
        boosters = &managers.addComponent<plonk::BoostersManager>();
        boosters->start();

        ui = &scene.root().createChild("hud").addComponent<plonk::GameUIManager>();
        engine::Node& intros = scene.root().createChild("intros");
        auto intro = [&](BoosterType t) -> plonk::BoosterIntro* {
            return &intros.createChild(plonk::boosterTypeName(t)).addComponent<plonk::BoosterIntro>(t, content->animations.find("BoosterIntro"));
        };
        area->freeSwipeIntro = intro(BoosterType::FreeStyleSwipe);
        area->invulnerabilityIntro = intro(BoosterType::Invulnerability);
        area->slowDownIntro = intro(BoosterType::SlowdownEnemies);
        // The overlays start hidden, so the first test can tell at its end that the boosters which
        // showed them also hid them.
        for (engine::Node** overlay : {&area->freeSwipeOverlay, &area->invulnerabilityOverlay, &area->slowDownOverlay}) {
            *overlay = &scene.root().createChild("overlay");
            (*overlay)->setActive(false);
        }
        area->boosters = boosters;
        area->hooks.initialiseBoosterBars = [this] { ui->initialiseBoosterBars(); };
        line->isInvulnerable = [this] { return boosters->isBoosterActive(BoosterType::Invulnerability); };
        game->uiManager = ui;
        modals = &scene.root().createChild("modals").addComponent<plonk::ModalScreensController>();
        modals->attach(*game);
        freshLevel();
        {
            engine::LogCapture log; // no episodes are loaded: the level falls back to a default
            play(GameController::START_DELAY + 0.1f);
        }
        ASSERT_TRUE(SystemDataManager::instance->startUpFinished());
        ASSERT_FALSE(game->gamePaused);
        // Drops the events of the start-up, so counts in a test begin at zero.
        trace.clear();
    }
    void TearDown() override {
        // The observer captures this fixture, so it goes before anything else is taken down; the
        // input is uninstalled only after the level is gone.
        engine::Trace::setObserver({});
        SystemDataManager::hooks.isBoosterActive = nullptr;
        LevelFixture::TearDown();
        engine::Input::install(nullptr);
        http.cancelAll();
    }

    /// Runs the scene for `seconds` in frames of DT; `key` goes down in the first frame.
    void play(float seconds, const char* key = nullptr) {
        // Rounds instead of truncating, because a quotient such as 1.6 / 0.02 may land just under
        // 80 in floating point and lose a frame. play(DT) is exactly one frame.
        int frames = static_cast<int>(std::lround(seconds / DT));
        for (int i = 0; i < frames; ++i) {
            input.beginFrame();
            if (key) input.keyDown(key);
            // Cleared after the first frame, so a long play() presses the key once and does not
            // hold or repeat it.
            key = nullptr;
            clock.setFixedDeltaTime(DT);
            clock.advance(DT);
            scene.update();
            scene.routines().update(DT, DT);
        }
    }
    /// Game time of the first trace line equal to `line`, or -1.
    double when(const std::string& line) const {
        for (const auto& [t, l] : trace)
            if (l == line) return t;
        // No event has a negative time here, so callers can tell a missing line by checking for a
        // value above zero before they subtract times.
        return -1.0;
    }
    int count(const std::string& line) const {
        return static_cast<int>(std::count_if(trace.begin(), trace.end(), [&](const auto& e) { return e.second == line; }));
    }
    // Dereferences the lookup without a check, so the type must have a button in the HUD.
    plonk::BoosterButton& button(BoosterType t) { return *ui->boosterGroupController.getButtonByType(t); }
    /// The save text that reached the file.
    std::string saved() const { return store.storedText(plonk::PreferenceKeys::SAVE_DATA).value_or(""); }
    void setCoins(int coins) { UserSaveData::setPref(plonk::SaveDataIDs::SOFT_CURRENCY_ID, coins); }

    static constexpr float DT = 0.02f;
    progress_test::StoreFixture store;
    engine::HttpClient http;
    engine::Input input;
    plonk::BoostersManager* boosters = nullptr;
    plonk::GameUIManager* ui = nullptr;
    plonk::ModalScreensController* modals = nullptr;
    std::vector<std::pair<double, std::string>> trace;
};

} // namespace

// The shipped durations at upgrade level 0 are 4 s (free-style, shield) and 5 s (slow enemies);
// the intro lasts 1.5 s and holds the level, so the booster's time starts when it ends.
TEST_F(BoostersInPlay, EachBoosterHoldsPlayForItsIntroThenRunsItsTimeAndIsUndone) {
    struct Case {
        BoosterType type;
        const char* key;
        float duration;
    };
    const Case cases[] = {{BoosterType::FreeStyleSwipe, "1", 4.0f}, {BoosterType::Invulnerability, "2", 4.0f},
                          {BoosterType::SlowdownEnemies, "3", 5.0f}};
    // The three cases share one level and run in turn, so a booster that was not undone would show
    // up in a later case as well as in its own.
    for (const Case& c : cases) {
        const std::string name = plonk::boosterTypeName(c.type);
        SCOPED_TRACE(name);
        trace.clear();
        // Looks at what the booster changes in play, not at the manager's own flag: the control
        // scheme, the shield's visual effect, or the time enemies are given. For the slow-down
        // that is 0.7 * 0.02 = 0.014 s a frame, against a tolerance far smaller than the 0.006 s
        // difference from full speed.
        auto inEffect = [&] {
            switch (c.type) {
            case BoosterType::FreeStyleSwipe: return area->controlsScheme == ControlsSchemeType::Swipe;
            case BoosterType::Invulnerability: return line->invulnerabilityVFX()->activeSelf();
            case BoosterType::SlowdownEnemies: break;
            }
            // Enemies get 70 % of the frame time at the slow-down factor 0.3.
            return std::fabs(SystemDataManager::instance->getDeltaTime(DeltaTimeContext::Enemies) - 0.7f * DT) < 1e-5f;
        };
        EXPECT_FALSE(inEffect());

        play(DT, c.key);
        EXPECT_EQ(count("booster_activated " + name), 1);
        // Two left after one use: the save starts with three of each type tested here.
        EXPECT_EQ(UserSaveData::getAmountForBooster(c.type), 2);
        EXPECT_EQ(button(c.type).boosterAmountText->text, "2");
        // The closing comma is part of the search, so an amount such as 25 would not pass for 2.
        EXPECT_NE(saved().find("\"" + name + "\":2,"), std::string::npos) << "the use is saved at once";
        EXPECT_TRUE(game->gamePaused) << "the intro holds the level";
        // The effect is already on during the intro, although its time has not begun to run.
        EXPECT_TRUE(inEffect());
        // A tenth of a second more than the intro, so it has ended by now whichever frame it ends
        // on.
        play(1.6f);
        EXPECT_FALSE(game->gamePaused);
        double introEnd = when("screen_closed BoosterIntro " + name);
        ASSERT_GT(introEnd, 0.0);
        // Events fall on frame boundaries, so times are compared to within one frame plus a little
        // for rounding.
        EXPECT_NEAR(introEnd - when("booster_activated " + name), 1.5, DT + 1e-3);

        play(c.duration / 2.0f);
        EXPECT_TRUE(inEffect());
        // About 0.1 s had passed since the intro ended before this half was played, so a 4 s
        // booster stands near 2.1 / 4 = 0.53 and a 5 s one near 2.6 / 5 = 0.52. The tolerance of
        // 0.05 covers that lead.
        EXPECT_NEAR(button(c.type).loadingFill->fill, 0.5f, 0.05f) << "the fill has risen half way";
        play(c.duration / 2.0f + 0.2f);
        EXPECT_FALSE(inEffect());
        EXPECT_EQ(button(c.type).loadingFill->fill, 0.0f);
        EXPECT_EQ(count("booster_warning " + name), 1);
        // The warning is timed from the end of the intro, like the end itself: 3 s in for the 4 s
        // boosters and 4 s in for the slow-down.
        EXPECT_NEAR(when("booster_warning " + name) - introEnd, c.duration - 1.0f, DT + 1e-3);
        EXPECT_NEAR(when("booster_ended " + name) - introEnd, c.duration, DT + 1e-3);
    }
    EXPECT_FALSE(area->freeSwipeOverlay->activeSelf() || area->invulnerabilityOverlay->activeSelf() || area->slowDownOverlay->activeSelf());
}

TEST_F(BoostersInPlay, AButtonDoesNothingWhileItsBoosterRunsThePlayIsHeldOrTheFieldTakesNoInput) {
    // Two clicks are refused for different reasons: the first with the pause screen up, the second
    // with the game resumed but the field's input stopped. Each state is lifted before the next
    // step, so neither refusal can hide the other.
    modals->showPauseScreen("button");
    button(BoosterType::Invulnerability).onButtonClick();
    game->resumeGameFromPause();
    area->stopInput();
    button(BoosterType::Invulnerability).onButtonClick();
    area->startInput();
    EXPECT_EQ(count("booster_activated Invulnerability"), 0);

    // The same click now works, which shows that the earlier ones were refused because of the
    // state and not for want of a booster.
    button(BoosterType::Invulnerability).onButtonClick();
    // Covers the 1.5 s intro and about 0.5 s of the 4 s effect, so the next click arrives while
    // the shield is running. It must neither activate again nor spend another one.
    play(2.0f);
    button(BoosterType::Invulnerability).onButtonClick();
    EXPECT_EQ(count("booster_activated Invulnerability"), 1);
    EXPECT_EQ(UserSaveData::getAmountForBooster(BoosterType::Invulnerability), 2);
}

TEST_F(BoostersInPlay, TimeUnderThePauseScreenDoesNotCount) {
    play(DT, "2");
    // Leaves roughly 1.1 s of the shield's 4 s used up when the pause begins.
    play(1.6f + 1.0f);
    modals->showPauseScreen("button");
    // Longer than the whole effect, so a timer that ran on under the pause would have ended it.
    play(10.0f);
    EXPECT_TRUE(boosters->isBoosterActive(BoosterType::Invulnerability));
    game->resumeGameFromPause();
    // Brings the time in play to just under 4 s, where the shield must still hold; the 0.2 s after
    // it crosses the end. Changing the frame length or either play time can upset this narrow
    // margin.
    play(2.9f);
    EXPECT_TRUE(boosters->isBoosterActive(BoosterType::Invulnerability));
    play(0.2f);
    EXPECT_FALSE(boosters->isBoosterActive(BoosterType::Invulnerability));
}

// The free-style pack costs 250 coins and holds 3 (content/Data/items.json).
TEST_F(BoostersInPlay, TheOfferOfAPackIsPaidInCoinsOrSaysThereAreTooFew) {
    struct Case {
        int coins;
        bool yes;
        int coinsAfter;
        int heldAfter;
        bool bought;
    };
    // 250 coins are exactly enough and 249 are one short. A purchase uses one of the pack's three
    // at once, which leaves 3 - 1 = 2 held. Declining with 300 coins changes nothing.
    const Case cases[] = {{300, true, 50, 2, true}, {250, true, 0, 2, true}, {249, true, 249, 0, false}, {300, false, 300, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + (c.yes ? " yes" : " no"));
        trace.clear();
        setCoins(c.coins);
        // With none held, the key brings up the offer instead of using a booster. The amount is
        // written straight to the save, so the bar is refreshed by hand.
        UserSaveData::setAmountForBooster(BoosterType::FreeStyleSwipe, 0);
        ui->updateBoostersBar();
        play(DT, "1");
        ASSERT_EQ(modals->current(), modals->buyBoosterModalScreen);
        EXPECT_TRUE(game->gamePaused);
        EXPECT_EQ(modals->buyBoosterModalScreen->costText->text, "250");
        EXPECT_EQ(modals->buyBoosterModalScreen->boosterAmountText->text, "x3");
        if (c.yes) modals->buyBoosterModalScreen->onYes();
        else modals->buyBoosterModalScreen->onNo();
        play(0.5f);
        EXPECT_EQ(plonk::CurrencyManager::instance->getSoftCurrencyAmount(), c.coinsAfter);
        EXPECT_EQ(UserSaveData::getAmountForBooster(BoosterType::FreeStyleSwipe), c.heldAfter);
        EXPECT_EQ(count("booster_bought FreeStyleSwipe"), c.bought ? 1 : 0);
        EXPECT_EQ(count("booster_activated FreeStyleSwipe"), c.bought ? 1 : 0);
        bool tooFew = c.yes && !c.bought;
        EXPECT_EQ(count("screen_shown GenericMessage"), tooFew ? 1 : 0);
        if (c.bought) {
            // Coins and booster amount are matched as neighbours in one saved text, for example
            // "CoinsAmount":50,"FreeStyleSwipe":2, so the payment and the use have both reached
            // the file.
            EXPECT_NE(saved().find("\"CoinsAmount\":" + std::to_string(c.coinsAfter) + ",\"FreeStyleSwipe\":2,"), std::string::npos) << saved();
            EXPECT_EQ(ui->softCurrencyText->text, std::to_string(c.coinsAfter));
            EXPECT_EQ(button(BoosterType::FreeStyleSwipe).boosterAmountText->text, "2");
            // With the 0.5 s already played this makes 6.5 s, past the 5.5 s of intro and effect,
            // so the next case starts with no booster running.
            play(6.0f); // the intro and the effect run out
        }
        if (tooFew) {
            EXPECT_EQ(modals->genericMessageModalScreen->messageText->text, plonk::ui::tr("not_enough_coins"));
            EXPECT_TRUE(game->gamePaused);
            // The message keeps the level held until it is dismissed; after that all four cases
            // end in play with no screen shown.
            modals->genericMessageModalScreen->onOk();
            play(0.1f);
        }
        EXPECT_FALSE(game->gamePaused);
        EXPECT_FALSE(modals->isScreenShown());
    }
}

// The "continue" item costs 100 coins (content/Data/items.json); the second continue of a level
// costs twice that.
TEST_F(BoostersInPlay, AContinueIsPaidInCoinsAndTooFewCoinsOfferItAgain) {
    setCoins(100);
    // Losing the last of three lives is what brings up the continue offer.
    for (int i = 0; i < 3; ++i) game->loseLife();
    ASSERT_EQ(modals->current(), modals->continueModalScreen);
    EXPECT_EQ(modals->continueModalScreen->continueCostText->text, "100");
    modals->continueModalScreen->onYes();
    play(0.5f);
    EXPECT_EQ(plonk::CurrencyManager::instance->getSoftCurrencyAmount(), 0);
    EXPECT_NE(saved().find("{\"CoinsAmount\":0,"), std::string::npos);
    EXPECT_EQ(ui->softCurrencyText->text, "0");
    EXPECT_EQ(game->lives, 3);
    EXPECT_FALSE(game->gamePaused);

    // The first continue gave back three lives and left no coins, so this offer at the doubled
    // cost cannot be paid. The lives stay at 0, and dismissing the message leads back to the offer
    // instead of ending the game.
    for (int i = 0; i < 3; ++i) game->loseLife();
    EXPECT_EQ(modals->continueModalScreen->continueCostText->text, "200");
    modals->continueModalScreen->onYes();
    play(0.5f);
    EXPECT_EQ(modals->current(), modals->genericMessageModalScreen);
    EXPECT_EQ(game->lives, 0);
    modals->genericMessageModalScreen->onOk();
    play(0.1f);
    EXPECT_EQ(modals->current(), modals->continueModalScreen) << "the offer shows again";
    EXPECT_TRUE(game->gamePaused);
}

TEST_F(BoostersInPlay, TheBoosterTutorialHoldsTheCharacterUntilABoosterIsUsed) {
    engine::Node& box = scene.root().createChild("tutorial booster 3");
    area->tutorialBooster3 = &box;
    LevelLoadingInfoCache::episodeIndexToLoad = 1;
    LevelLoadingInfoCache::currentLevelIndex = 3;
    area->checkTutorial();
    ASSERT_TRUE(box.activeSelf());
    // The swipe is swallowed while the box shows: the direction stays at SD_TOUCH instead of
    // turning to SD_UP.
    area->onSwipe(plonk::SwipeControl::SD_UP, 0);
    EXPECT_EQ(area->currentSwipeDir, plonk::SwipeControl::SD_TOUCH) << "held by the box";
    // Using a booster closes the box and records the tutorial as seen in the save.
    play(DT, "3");
    EXPECT_FALSE(box.activeSelf());
    EXPECT_FALSE(area->isShowingBoosterTutorial);
    EXPECT_EQ(UserSaveData::getPref(plonk::SaveDataIDs::SEEN_TUTORIAL_BOOSTER_3), 1);
}

// Free-style drawing starts on the border, so a finger must be able to go down just outside the
// field: the touch surface takes it within its margin, and a drag from there in and across the
// field to the far side completes a move.
TEST_F(BoostersInPlay, AFreeStyleLineDrawnFromJustBelowTheFieldCompletesAMove) {
    engine::Node& touchNode = scene.root().createChild("touch");
    auto& touch = touchNode.addComponent<plonk::UiTouchControl>();
    auto& surface = touchNode.addComponent<plonk::UiTouchable>(area->layout);
    auto& events = scene.root().createChild("events").addComponent<engine::UiEventSystem>();
    area->touchControl = &touch;
    // With no episodes loaded the level is a boss level, where a cut captures nothing.
    game->isBoss = area->isBoss = false;
    // A point 40 units below the field is taken and one 70 below is not, so the margin's edge lies
    // between them.
    EXPECT_TRUE(surface.hitTest(area->layout.toCanvas({300, -40})));
    EXPECT_FALSE(surface.hitTest(area->layout.toCanvas({300, -70})));

    play(DT, "1");
    play(1.6f);
    ASSERT_EQ(area->controlsScheme, ControlsSchemeType::Swipe);
    int moves = count("move_completed");
    // Feeds the pointer through the event system alone. The scene is not updated and the clock
    // stands still, so the booster cannot run out during the long drag.
    auto frame = [&](auto&& feed) {
        input.beginFrame();
        feed();
        events.update();
    };
    engine::Vec2 at = area->layout.toCanvas({300, -40});
    frame([&] { input.pointerDown(1, at); });
    // Moves in steps of 10 units and ends 10 beyond the far border at 1350, so the line surely
    // crosses the whole field.
    for (float y = -30.0f; y <= 1360.0f; y += 10.0f) frame([&] { input.pointerMove(1, area->layout.toCanvas({300, y})); });
    frame([&] { input.pointerUp(1, area->layout.toCanvas({300, 1360})); });
    EXPECT_EQ(count("move_completed"), moves + 1);
    // The line at x = 300 cuts a third off a field 900 units wide, so about 0.33 is expected to be
    // filled.
    EXPECT_GT(mask.getFillRate(), 0.3f);
}
