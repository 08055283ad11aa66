// The main menu's rules that need no running application: the first tap, the bug-report mail and
// its escaping, the options' battery saving, and how an upgrade row shows its price and its top.
#include <gtest/gtest.h>

#include <string>

#include "data/LevelLoadingInfoCache.h"
#include "data/SystemDataManager.h"
#include "data/TestGame.h"
#include "engine/FrameClock.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "progress/CurrencyManager.h"
#include "progress/UserSaveData.h"
#include "screens/menu/MainMenuController.h"
#include "screens/menu/MenuLook.h"
#include "screens/menu/OptionsMenuController.h"
#include "screens/menu/UpgradeScreenMenuController.h"

using plonk::LevelLoadingInfoCache;
using plonk::OptionsMenuController;
using plonk::SaveDataIDs;
using plonk::TierLevel;
using plonk::UserSaveData;

namespace {

// Form encoding writes a blank as "+", so a real plus must already have become "%2B" when the
// blanks are rewritten; otherwise the two could not be told apart. Characters outside ASCII are
// escaped byte by byte in UTF-8, which makes "é" two escapes.
TEST(OptionsMenu, EscapeUrlFormEncodesThenWritesBlanksAsPercentTwenty) {
    const std::pair<const char*, const char*> cases[] = {
        {"Report Bug or Suggestions", "Report%20Bug%20or%20Suggestions"},
        {"a+b", "a%2Bb"},  // a plus in the text is not a blank
        {"line\nnext", "line%0Anext"},
        {"Device Model : x_1.2-3~", "Device%20Model%20%3A%20x_1.2-3~"},
        {"é", "%C3%A9"},
        {"", ""},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(OptionsMenuController::EscapeURL(text), escaped) << text;
}

TEST(OptionsMenu, TheBugReportMailNamesTheDeviceAndTheVersion) {
    std::string url = OptionsMenuController::bugReportMailUrl("support@plonkwise.example", "Desktop (x86_64)", "Linux 6.1", "abc", "1.0.0");
    // rfind with position 0 can only match at the very start, so this checks the address and
    // subject as a prefix of the link.
    EXPECT_EQ(url.rfind("mailto:support@plonkwise.example?subject=Report%20Bug%20or%20Suggestions&body=", 0), 0u) << url;
    EXPECT_NE(url.find("Please%20write%20the%20content%20here.%0A%0A%0A%0A________Device%20Model%20%3A%20Desktop%20%28x86_64%29"),
              std::string::npos) << url;
    EXPECT_NE(url.find("%0A%0ADevice%20OS%20%3A%20Linux%206.1%0A%0AUnique%20Identifier%20%3A%20abc%0A%0AGame%20Version%20%3A%201.0.0%0A%0A________"),
              std::string::npos) << url;
    // In a mailto link a plus stands for itself and not for a blank, so a body with "+" between
    // its words would show the pluses in the mail.
    EXPECT_EQ(url.find(' '), std::string::npos);
    EXPECT_EQ(url.find('+'), std::string::npos);
}

/// A menu held still (its screens are not built), over a fresh save.
class HeldMenu : public ::testing::Test {
protected:
    data_test::DataTestEnvironment env;
    engine::Scene scene{"menu"};
    plonk::MainMenuController* menu = nullptr;
    std::string loaded;

    void SetUp() override {
        UserSaveData::resetToInitialValues();
        UserSaveData::loadFromDisk();
        engine::Node& held = scene.root().createChild("menu");
        // Off before the component is added, so the menu never becomes active and handleTap() can
        // be called on it alone.
        held.setActive(false);
        menu = &held.addComponent<plonk::MainMenuController>();
        // Captures the scene name instead of loading, so an empty string means that the tap
        // started no game.
        menu->loadScene = [this](const std::string& s) { loaded = s; };
    }
    void TearDown() override {
        scene.destroyAll();
        UserSaveData::resetToInitialValues();
    }
};

TEST_F(HeldMenu, TheFirstTapStartsTheFirstLevelUntilTheTutorialWasSeen) {
    struct Case {
        bool seenTutorial;
        const char* scene;
    } cases[] = {{false, "GameScene"}, {true, ""}};
    for (const Case& c : cases) {
        UserSaveData::setPref(SaveDataIDs::SEEN_TUTORIAL, c.seenTutorial ? 1 : 0);
        // Values that differ from a new game's are written again in each round. The first case
        // must overwrite them all, and the second must not profit from what the first has reset.
        LevelLoadingInfoCache::episodeIndexToLoad = 4;
        LevelLoadingInfoCache::currentLevelIndex = 6;
        LevelLoadingInfoCache::currentTier = TierLevel::Tier2;
        LevelLoadingInfoCache::cachedScore = 900;
        LevelLoadingInfoCache::cachedLivesAmount = 1;
        LevelLoadingInfoCache::setQuitOnContinueDialog(true);
        loaded.clear();
        menu->handleTap();
        EXPECT_EQ(loaded, c.scene) << c.seenTutorial;
        if (!c.seenTutorial) {
            EXPECT_EQ(LevelLoadingInfoCache::episodeIndexToLoad, 1);
            EXPECT_EQ(LevelLoadingInfoCache::currentLevelIndex, 0);
            EXPECT_EQ(LevelLoadingInfoCache::currentTier, TierLevel::Regular);
            EXPECT_EQ(LevelLoadingInfoCache::cachedScore, 0);
            EXPECT_EQ(LevelLoadingInfoCache::cachedLivesAmount, 3);
            EXPECT_FALSE(LevelLoadingInfoCache::quitOnContinueDialog());
        } else {
            // Level select is asked for; the saved place is left for its resume offer.
            EXPECT_EQ(menu->activeScreen(), menu->levelSelectScreen);
            EXPECT_EQ(LevelLoadingInfoCache::currentLevelIndex, 6);
        }
    }
}

TEST_F(HeldMenu, BatterySavingRunsTheGameAtThirtyFramesASecond) {
    data_test::TestGame game;  // its clock is the game's, at the platform's 60 frames a second
    // Taken after the test game is built, so the current clock is that game's.
    engine::FrameClock& clock = engine::FrameClock::current();
    ASSERT_EQ(clock.targetFrameRate(), 60);
    ASSERT_TRUE(game.driver.runUntil([&] { return game.systemData->startUpFinished(); }));
    // The system data reads the choice through this hook, which connects it to the save that the
    // toggle writes.
    plonk::SystemDataManager::hooks.isBatterySaveEnabled = [] { return UserSaveData::isBatterySaveEnabled(); };
    engine::Node& n = scene.root().createChild("options");
    auto& options = n.addComponent<OptionsMenuController>(menu);
    n.setActive(false);
    // Armed while off and then switched on, the same order as open() in the level select tests.
    options.arm();
    n.setActive(true);
    engine::Toggle& battery = *options.androidGroup.batterySavingToggle;
    // The presses below flip the toggle, so their expected results hold only if it starts off.
    ASSERT_FALSE(battery.isOn());
    battery.activate();
    EXPECT_TRUE(UserSaveData::isBatterySaveEnabled());
    EXPECT_EQ(clock.targetFrameRate(), plonk::SystemDataManager::BATTERY_SAVE_FRAME_RATE);
    battery.activate();
    EXPECT_FALSE(UserSaveData::isBatterySaveEnabled());
    EXPECT_EQ(clock.targetFrameRate(), 60);
    // Showing the screen again shows the stored choice without changing it.
    UserSaveData::setBatterySaveEnabled(true);
    n.setActive(false);
    n.setActive(true);
    EXPECT_TRUE(battery.isOn());
    // The choice was written straight to the save, past the toggle. Had showing the screen counted
    // as a press, the rate would have dropped here; 60 proves that the toggle was only set to
    // match.
    EXPECT_EQ(clock.targetFrameRate(), 60);
}

TEST_F(HeldMenu, AnUpgradeRowShowsItsPriceInRedOnlyWhenItCannotBePaidAndItsTopState) {
    data_test::TestGame game;
    ASSERT_TRUE(game.driver.runUntil([&] { return game.systemData->startUpFinished(); }));
    scene.root().createChild("coins").addComponent<plonk::CurrencyManager>(
        plonk::CurrencyServices{{}, [](std::string_view) { return true; }});
    engine::Node& n = scene.root().createChild("upgrades");
    auto& screen = n.addComponent<plonk::UpgradeScreenMenuController>(menu);
    n.setActive(false);
    screen.arm();
    plonk::UpgradeRowController& runner = *screen.playerRow;
    // The price depends on the level: 80 at level 0 and 560 at level 3. It turns red only when the
    // coins are fewer, so 80 coins are enough and 79 are not. One more pip is filled than the
    // level's number, so level 0 shows 1 and level 5, the top, shows 6.
    struct Case {
        int level, coins;
        bool red, top;
        const char* price;
        int filled;
    } cases[] = {
        {0, 80, false, false, "80", 1},  // exactly the price: affordable
        {0, 79, true, false, "80", 1},
        {0, 0, true, false, "80", 1},
        {3, 1000, false, false, "560", 4},
        {5, 1000, false, true, "", 6},
    };
    for (const Case& c : cases) {
        UserSaveData::setPref(SaveDataIDs::PLAYER_ID, c.level);
        UserSaveData::setCoinsAmount(c.coins);
        // The level and coins are stored while the screen still shows the previous case, so it is
        // switched off and on to make the row read them again.
        n.setActive(false);
        n.setActive(true);
        EXPECT_EQ(runner.maxIndicator->activeSelf(), c.top) << c.level << " " << c.coins;
        EXPECT_EQ(runner.buyButton->node().activeSelf(), !c.top) << c.level << " " << c.coins;
        EXPECT_EQ(runner.descriptionText->node().activeSelf(), !c.top) << c.level << " " << c.coins;
        int filled = 0;
        // Each comparison adds 0 or 1, which counts the pips that carry the filled image.
        for (engine::ImageRenderer* pip : runner.levelsIndicators) filled += pip->image == runner.filledSprite;
        EXPECT_EQ(filled, c.filled) << c.level;
        // At the top the buy button and the description are hidden, so the price and text are not
        // compared; the empty price in that case is only a filler.
        if (c.top) continue;
        EXPECT_EQ(runner.costText->text, c.price);
        // Compares two truth values, so the test fails both when red is missing and when it
        // appears although the coins suffice.
        EXPECT_EQ(runner.costText->color == plonk::menu_look::RED, c.red) << c.level << " " << c.coins;
        EXPECT_EQ(runner.descriptionText->text, "Player_upgrade_desc" + std::to_string(c.level));
    }
    // Without the coins a press changes nothing and says why (the game has no coin shop).
    UserSaveData::setPref(SaveDataIDs::PLAYER_ID, 0);
    UserSaveData::setCoinsAmount(10);
    n.setActive(false);
    n.setActive(true);
    // Called directly with 10 coins against a price of 80: the level must stay 0 and the coins 10,
    // so nothing may be deducted before the price is checked.
    screen.playerUpgradeLevel();
    EXPECT_EQ(UserSaveData::getPref(SaveDataIDs::PLAYER_ID), 0);
    EXPECT_EQ(UserSaveData::getCointAmount(), 10);
    EXPECT_TRUE(screen.notEnoughCoins->activeSelf());
}

} // namespace
