/*
 * Drives a real BoostersManager frame by frame through a rig that supplies the frame time, booster
 * records, sounds and saves, and checks what happens on which frame. Each tick raises the frame
 * number and updates the scene; the manager's events and sounds then go into one log stamped with
 * that number. Expected times are therefore written as frame counts after the activation. The
 * rig's first tick is already spent in its constructor, since the manager takes its instance and
 * resets on its first frame. Records changed by a test reach a booster when the manager reads them
 * again, for example on reset().
 */
#include "progress/BoostersManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Trace.h"
#include "progress/BoosterLevel.h"
#include "progress/ProgressTestSupport.h"
#include "services/AnalyticsCache.h"

using plonk::Booster;
using plonk::BoosterLevel;
using plonk::BoostersManager;
using plonk::BoosterType;
using plonk::UserSaveData;

namespace {

// Stands in for the level with plain flags that a test sets directly.
class FakeLevel : public BoosterLevel {
public:
    bool running = true, paused = false, input = true;
    int pauses = 0;
    bool isLevelRunning() const override { return running; }
    bool isGamePaused() const override { return paused; }
    bool isInputEnabled() const override { return input; }
    // Sets the flag as well as counting, so after the buy screen has paused the game the manager
    // really sees a paused level.
    void pauseGame() override {
        paused = true;
        ++pauses;
    }
};

/// A boosters manager in a scene of its own, ticked frame by frame with a frame time the test
/// sets, its records given by the test, and everything it does recorded with the frame number.
struct BoosterRig {
    // Declared before the scene and so destroyed after it; the save data stays available while the
    // scene is taken down.
    progress_test::StoreFixture store;
    engine::Scene scene{"Test"};
    FakeLevel level;
    BoostersManager* manager = nullptr;
    // Read through a lambda on every request, so a test can change the frame time in the middle of
    // an effect.
    float dt = 0.1f;
    int frame = 0;
    /// Duration of every type's levels 0, 1, 2 (level 2 only for SlowdownEnemies).
    nlohmann::json records = nlohmann::json::parse(R"({
        "SlowdownEnemies": [{"duration": 10, "slowDownFactor": 0.3}, {"duration": 6, "slowDownFactor": 0.35}, {"duration": 7}],
        "Invulnerability": [{"duration": 10}, {"duration": 5}],
        "FreeStyleSwipe": [{"duration": 10}]})");
    bool recordsAvailable = true;
    std::vector<std::string> log;   // "frame event type" and "frame sound name"
    std::vector<std::string> saves;
    std::vector<std::string> traces;
    std::vector<BoosterType> buyScreens;

    BoosterRig() {
        // The save data is loaded before the manager exists, because the manager's first frame
        // already looks up upgrade levels in it.
        UserSaveData::loadFromDisk();
        plonk::BoostersServices services;
        services.deltaTime = [this] { return dt; };
        services.playSound = [this](const std::string& name) { log.push_back(std::to_string(frame) + " sound " + name); };
        // Returns a pointer into `records`, or null for a level outside the list or while records
        // are switched off. Null is how the tests play a configuration that has not arrived.
        services.boosterData = [this](BoosterType type, int lvl) -> const nlohmann::json* {
            const nlohmann::json& levels = records[plonk::boosterTypeName(type)];
            if (!recordsAvailable || lvl < 0 || lvl >= static_cast<int>(levels.size())) return nullptr;
            return &levels[static_cast<size_t>(lvl)];
        };
        services.saveProgress = [this](std::string_view reason) {
            saves.emplace_back(reason);
            return true;
        };
        manager = &scene.root().createChild("managers").addComponent<BoostersManager>(services);
        manager->setLevel(&level);
        manager->openBuyBoosterScreen = [this](BoosterType t) { buyScreens.push_back(t); };
        // Builds one logging receiver per event name. An entry looks like "91 warning
        // Invulnerability", the form that framesOf() takes apart.
        auto note = [this](const char* what) {
            return [this, what](BoosterType t) { log.push_back(std::to_string(frame) + " " + what + " " + plonk::boosterTypeName(t)); };
        };
        manager->onBoosterActivated.add(note("activated"));
        manager->onBoosterRunningOutOfTime.add(note("warning"));
        manager->onBoosterDeactivated.add(note("ended"));
        // The observer is shared by the whole process and sees every trace, so other events are
        // filtered out by their prefix.
        engine::Trace::setObserver([this](const nlohmann::json& e) {
            std::string name = e.value("event", "");
            if (name.rfind("booster_", 0) == 0) traces.push_back(name + " " + e.value("type", ""));
        });
        tick(); // the manager's first frame: it takes its instance and resets
    }
    ~BoosterRig() {
        // The observer captures this rig and must be removed before the rig is gone.
        engine::Trace::setObserver({});
        scene.destroyAll();
        // These counters live outside the rig, and a test compares them with absolute numbers such
        // as 1, so uses counted here must not carry over into the next test.
        plonk::AnalyticsCache::refreshLevelVariables();
        plonk::AnalyticsCache::refreshEpisodesVariables();
    }
    // The number is raised first, so that whatever happens during the update is logged under the
    // new frame. An activation made between ticks is logged under the frame that has just run.
    void tick() {
        ++frame;
        scene.update();
        scene.endOfFrame();
    }
    // Dereferences without a check, so the type must be one the manager holds.
    Booster& booster(BoosterType t) { return *manager->getBooster(t); }
    /// Frame numbers of one kind of entry for a type.
    std::vector<int> framesOf(const std::string& what) const {
        std::vector<int> frames;
        for (const std::string& line : log) {
            auto space = line.find(' ');
            if (line.substr(space + 1) == what) frames.push_back(std::stoi(line.substr(0, space)));
        }
        return frames;
    }
};

} // namespace

TEST(BoostersManager, KeepsTheThreeBoostersInHudOrderAndTakesItsInstanceOnItsFirstFrame) {
    BoosterRig rig;
    EXPECT_EQ(BoostersManager::instance, rig.manager);
    auto& list = rig.manager->getBoostersList();
    EXPECT_EQ(list[0].id, BoosterType::FreeStyleSwipe);
    EXPECT_EQ(list[1].id, BoosterType::Invulnerability);
    EXPECT_EQ(list[2].id, BoosterType::SlowdownEnemies);
    EXPECT_FLOAT_EQ(rig.booster(BoosterType::SlowdownEnemies).effectDuration, 10.0f) << "reset when it started";
    EXPECT_FLOAT_EQ(rig.booster(BoosterType::SlowdownEnemies).getParameter("slowDownFactor"), 0.3f);
    EXPECT_FLOAT_EQ(rig.booster(BoosterType::SlowdownEnemies).getParameter("noSuchParameter"), 0.0f);

    // The copy destroys itself during the tick below, so the reference must not be used after it.
    auto& second = rig.scene.root().createChild("again").addComponent<BoostersManager>();
    EXPECT_EQ(BoostersManager::instance, rig.manager) << "not before its first frame";
    rig.tick();
    EXPECT_EQ(BoostersManager::instance, rig.manager);
    EXPECT_EQ(rig.scene.root().findChild("again"), nullptr) << "the later copy destroyed itself";
    (void)second;
}

TEST(BoostersManager, WarnsOneSecondBeforeTheEndAndEndsOnTime) {
    struct Case {
        const char* name;
        float duration;
        float frameTime;
        // Derived as (duration - 1 s) / frame time, and the end as duration / frame time: 3 s in
        // steps of 0.25 s gives 2 / 0.25 = 8 and 3 / 0.25 = 12. An effect shorter than a second is
        // already inside the warning span, so it warns on frame 1. The comparison is exact, so
        // rounding in the summed frame times must not move an event by even one frame.
        int warningFrame; // frames after the one that activated
        int endFrame;
    };
    const std::vector<Case> cases = {
        {"10 s in frames of 0.1 s: warning at 9 s, end at 10 s", 10.0f, 0.1f, 90, 100},
        {"0.5 s: the warning on the first tick", 0.5f, 0.1f, 1, 5},
        {"10 s at 60 frames a second", 10.0f, 1.0f / 60.0f, 540, 600},
        {"3 s in frames of 0.25 s", 3.0f, 0.25f, 8, 12},
    };
    for (const Case& c : cases) {
        BoosterRig rig;
        rig.records["Invulnerability"][0]["duration"] = c.duration;
        // The booster took its duration on the rig's first tick; without this reset it would still
        // run for the old 10 seconds.
        rig.manager->reset();
        rig.dt = c.frameTime;
        ASSERT_TRUE(rig.manager->tryActivateBooster(BoosterType::Invulnerability)) << c.name;
        const int start = rig.frame;
        // Runs 20 frames past the end to catch a warning or an ending that comes twice.
        for (int i = 0; i < c.endFrame + 20; ++i) rig.tick();
        EXPECT_EQ(rig.framesOf("activated Invulnerability"), std::vector<int>{start}) << c.name;
        EXPECT_EQ(rig.framesOf("warning Invulnerability"), std::vector<int>{start + c.warningFrame}) << c.name << ": exactly one warning";
        EXPECT_EQ(rig.framesOf("sound BoosterPowerDown"), std::vector<int>{start + c.warningFrame}) << c.name;
        EXPECT_EQ(rig.framesOf("ended Invulnerability"), std::vector<int>{start + c.endFrame}) << c.name;
        EXPECT_EQ(rig.framesOf("sound BoosterEnd"), std::vector<int>{start + c.endFrame}) << c.name;
        EXPECT_FALSE(rig.manager->isBoosterActive(BoosterType::Invulnerability));
        EXPECT_EQ(rig.traces, (std::vector<std::string>{"booster_activated Invulnerability", "booster_warning Invulnerability",
                                                        "booster_ended Invulnerability"}))
            << c.name;
    }
}

TEST(BoostersManager, AFrameThatCrossesBothThresholdsEndsWithoutAWarning) {
    BoosterRig rig;
    rig.dt = 0.5f;
    ASSERT_TRUE(rig.manager->tryActivateBooster(BoosterType::SlowdownEnemies));
    for (int i = 0; i < 17; ++i) rig.tick();
    EXPECT_FLOAT_EQ(rig.booster(BoosterType::SlowdownEnemies).internalTimer, 8.5f) << "1.5 s left";
    EXPECT_TRUE(rig.framesOf("warning SlowdownEnemies").empty());
    // One step takes the timer from 8.5 to 10.5 s, past the warning point at 9 s and the end at 10
    // s together. The end wins, and neither the warning event nor its sound may appear.
    rig.dt = 2.0f;
    rig.tick();
    EXPECT_FALSE(rig.manager->isBoosterActive(BoosterType::SlowdownEnemies));
    EXPECT_EQ(rig.framesOf("ended SlowdownEnemies").size(), 1u);
    EXPECT_TRUE(rig.framesOf("warning SlowdownEnemies").empty());
    EXPECT_TRUE(rig.framesOf("sound BoosterPowerDown").empty());
}

// Each way of holding the level runs the same schedule: 30 frames counted, 50 held, 80 counted
// again. The rig's frame number goes on during the hold while the booster's timer stands at 3 s,
// so both events come exactly 50 frames late: with the activation on frame 1, the warning is on
// 141 and the end on 151.
TEST(BoostersManager, TimeDoesNotCountWhileTheLevelIsHeld) {
    struct Case {
        const char* name;
        void (*hold)(BoosterRig&);
        void (*release)(BoosterRig&);
    };
    const std::vector<Case> cases = {
        {"paused", [](BoosterRig& r) { r.level.paused = true; }, [](BoosterRig& r) { r.level.paused = false; }},
        {"input off", [](BoosterRig& r) { r.level.input = false; }, [](BoosterRig& r) { r.level.input = true; }},
        {"level not running", [](BoosterRig& r) { r.level.running = false; }, [](BoosterRig& r) { r.level.running = true; }},
        {"no level", [](BoosterRig& r) { r.manager->setLevel(nullptr); }, [](BoosterRig& r) { r.manager->setLevel(&r.level); }},
    };
    for (const Case& c : cases) {
        BoosterRig rig;
        ASSERT_TRUE(rig.manager->tryActivateBooster(BoosterType::FreeStyleSwipe));
        const int start = rig.frame;
        for (int i = 0; i < 30; ++i) rig.tick();
        c.hold(rig);
        for (int i = 0; i < 50; ++i) rig.tick();
        EXPECT_NEAR(rig.booster(BoosterType::FreeStyleSwipe).internalTimer, 3.0f, 1e-4) << c.name;
        c.release(rig);
        for (int i = 0; i < 80; ++i) rig.tick();
        EXPECT_EQ(rig.framesOf("warning FreeStyleSwipe"), std::vector<int>{start + 90 + 50}) << c.name;
        EXPECT_EQ(rig.framesOf("ended FreeStyleSwipe"), std::vector<int>{start + 100 + 50}) << c.name;
    }
}

TEST(BoostersManager, UsingTheLastBoosterThenPressingAgainOpensTheBuyScreen) {
    BoosterRig rig;
    UserSaveData::setAmountForBooster(BoosterType::Invulnerability, 1);
    ASSERT_TRUE(rig.manager->tryActivateBooster(BoosterType::Invulnerability));
    EXPECT_EQ(UserSaveData::getAmountForBooster(BoosterType::Invulnerability), 0);
    EXPECT_EQ(rig.saves, std::vector<std::string>{"booster_used"});
    EXPECT_EQ(plonk::AnalyticsCache::level.boosterused, 1);
    EXPECT_EQ(plonk::AnalyticsCache::episode.boosterused, 1);
    // A running booster is checked before the empty stock: the press is refused without opening
    // the buy screen, though the amount is already 0.
    EXPECT_FALSE(rig.manager->tryActivateBooster(BoosterType::Invulnerability)) << "running already: not used again";
    EXPECT_TRUE(rig.buyScreens.empty());
    // Stopping by force gives the same event and sound as running out of time.
    rig.manager->forceStopBooster(BoosterType::Invulnerability);
    EXPECT_EQ(rig.framesOf("ended Invulnerability").size(), 1u);
    EXPECT_EQ(rig.framesOf("sound BoosterEnd").size(), 1u);

    // Now the booster is idle and the amount is 0, so the press leads to the buy screen. It
    // returns false and must leave the amount, the saves and the analytics counters as they were.
    EXPECT_FALSE(rig.manager->tryActivateBooster(BoosterType::Invulnerability));
    EXPECT_EQ(rig.buyScreens, std::vector<BoosterType>{BoosterType::Invulnerability});
    EXPECT_EQ(rig.level.pauses, 1) << "the game is paused for the buy screen";
    EXPECT_FALSE(rig.manager->isBoosterActive(BoosterType::Invulnerability));
    EXPECT_EQ(UserSaveData::getAmountForBooster(BoosterType::Invulnerability), 0);
    EXPECT_EQ(rig.saves.size(), 1u) << "nothing counted";
    EXPECT_EQ(plonk::AnalyticsCache::level.boosterused, 1);

    rig.manager->forceStopBooster(BoosterType::Invulnerability);
    EXPECT_EQ(rig.framesOf("ended Invulnerability").size(), 1u) << "nothing to stop";
}

TEST(BoostersManager, ResetIsSilentAndRereadsTheUpgradeLevel) {
    BoosterRig rig;
    ASSERT_TRUE(rig.manager->tryActivateBooster(BoosterType::SlowdownEnemies));
    for (int i = 0; i < 10; ++i) rig.tick();
    const size_t before = rig.log.size();
    // Writes the upgrade level into the save data behind the manager's back. Level 1 selects the
    // record with 6 s and a factor of 0.35.
    UserSaveData::setPref(UserSaveData::boosterLevelKey(BoosterType::SlowdownEnemies), 1);
    EXPECT_FLOAT_EQ(rig.booster(BoosterType::SlowdownEnemies).effectDuration, 10.0f) << "an upgrade counts from the next reset";
    rig.manager->reset();
    Booster& b = rig.booster(BoosterType::SlowdownEnemies);
    EXPECT_FALSE(b.isActive());
    EXPECT_EQ(b.internalTimer, 0.0f);
    EXPECT_FLOAT_EQ(b.effectDuration, 6.0f);
    EXPECT_FLOAT_EQ(b.getParameter("slowDownFactor"), 0.35f);
    EXPECT_EQ(rig.log.size(), before) << "no event, no sound";
    // 20 seconds, longer than either duration, so an effect that had survived the reset would show
    // up in the log as a warning or an end.
    for (int i = 0; i < 200; ++i) rig.tick();
    EXPECT_EQ(rig.log.size(), before);

    // A level without a record keeps what the booster had.
    UserSaveData::setPref(UserSaveData::boosterLevelKey(BoosterType::SlowdownEnemies), 4);
    // Level 4 is past the three records of this type, so the lookup returns null and the values of
    // level 1 must stay.
    rig.manager->initialise();
    EXPECT_FLOAT_EQ(b.effectDuration, 6.0f);
    EXPECT_FLOAT_EQ(b.getParameter("slowDownFactor"), 0.35f);
}

TEST(BoostersManager, ABoosterStartedBeforeTheConfigurationWasInReadsItsRecordWhenUsed) {
    BoosterRig rig;
    rig.recordsAvailable = false;
    // The rig's first tick has already filled the boosters from their records, so fresh ones are
    // put in place to get back to the state before any record was read.
    for (Booster& b : rig.manager->getBoostersList()) b = Booster(b.id, *rig.manager);
    rig.manager->reset();
    EXPECT_EQ(rig.booster(BoosterType::FreeStyleSwipe).effectDuration, 0.0f);
    rig.recordsAvailable = true;
    // The activation itself has to fetch the record. With the duration still 0, the next tick
    // would already count as the end.
    ASSERT_TRUE(rig.manager->tryActivateBooster(BoosterType::FreeStyleSwipe));
    rig.tick();
    EXPECT_TRUE(rig.manager->isBoosterActive(BoosterType::FreeStyleSwipe)) << "it does not end at its first tick";
    EXPECT_FLOAT_EQ(rig.booster(BoosterType::FreeStyleSwipe).effectDuration, 10.0f);
}

TEST(BoostersManager, FillGrowsOverTheEffect) {
    BoosterRig rig;
    EXPECT_EQ(rig.booster(BoosterType::Invulnerability).getNormalisedActivationTime(), 0.0f);
    ASSERT_TRUE(rig.manager->tryActivateBooster(BoosterType::Invulnerability));
    // 25 frames of 0.1 s are 2.5 s of 10 s, a fill of 0.25. The 80 frames further down bring the
    // total to 105, past the end at 100, where the fill must fall back to 0 and not stay at 1.
    for (int i = 0; i < 25; ++i) rig.tick();
    EXPECT_NEAR(rig.booster(BoosterType::Invulnerability).getNormalisedActivationTime(), 0.25f, 1e-4);
    for (int i = 0; i < 80; ++i) rig.tick();
    EXPECT_EQ(rig.booster(BoosterType::Invulnerability).getNormalisedActivationTime(), 0.0f);
}
