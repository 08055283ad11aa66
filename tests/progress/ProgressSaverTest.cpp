/*
 * Checks when progress reaches the store and what is traced about it, with the preferences store
 * placed in a temporary folder. SaveTrace sorts the reasons carried by trace events into two
 * lists, while the file is read back through a second connection, so a test can compare the report
 * with what was written. The save table, the saver's hooks, the trace observer and the installed
 * input are shared by the whole process, so a test that sets one of them puts it back before it
 * ends.
 */
#include "progress/ProgressSaver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "progress/BoostersManager.h"
#include "progress/CurrencyManager.h"
#include "progress/ProgressManagers.h"
#include "progress/ProgressTestSupport.h"

using plonk::ProgressAutosave;
using plonk::ProgressSaver;
using plonk::SaveDataIDs;
using plonk::UserSaveData;

namespace {

/// Records the reasons of "progress_saved" and "progress_not_saved".
struct SaveTrace {
    std::vector<std::string> saved, notSaved;
    SaveTrace() {
        // The observer holds this object's address, so a SaveTrace must not be copied or moved;
        // the destructor removes the observer before the lists are gone.
        engine::Trace::setObserver([this](const nlohmann::json& e) {
            std::string name = e.value("event", "");
            if (name == "progress_saved") saved.push_back(e.value("reason", ""));
            if (name == "progress_not_saved") notSaved.push_back(e.value("reason", ""));
        });
    }
    ~SaveTrace() { engine::Trace::setObserver({}); }
};

std::string storedSave(const progress_test::StoreFixture& store) { return store.storedText(plonk::PreferenceKeys::SAVE_DATA).value_or(""); }

} // namespace

TEST(ProgressSaver, NothingIsSavedBeforeProgressIsLoaded) {
    progress_test::StoreFixture store;
    SaveTrace trace;
    int uploads = 0;
    ProgressSaver::hooks.uploadToCloud = [&] { ++uploads; };
    // A refusal before loading is silent: it counts neither as saved nor as not saved, and the
    // upload hook stays untouched.
    EXPECT_FALSE(ProgressSaver::saveProgress(plonk::SaveReason::SCENE_CHANGE));
    EXPECT_TRUE(trace.saved.empty());
    EXPECT_TRUE(trace.notSaved.empty());
    EXPECT_EQ(uploads, 0);
    EXPECT_FALSE(store.storedText(plonk::PreferenceKeys::SAVE_DATA).has_value());

    UserSaveData::loadFromDisk();
    EXPECT_TRUE(ProgressSaver::saveProgress(plonk::SaveReason::SCENE_CHANGE));
    // Loading an empty store makes a save of its own, traced as "migration". Two saves are
    // therefore listed, yet the hook has run once.
    EXPECT_EQ(trace.saved, (std::vector<std::string>{"migration", "scene_change"}));
    EXPECT_EQ(uploads, 1) << "the cloud copy follows the local one";
    // The hook refers to the local counter, so it must be cleared before the test returns.
    ProgressSaver::hooks = {};
}

TEST(ProgressAutosave, LoadsWhenCreatedAndSavesOnTutorialsBackgroundAndQuit) {
    progress_test::StoreFixture store;
    store.store().setString(plonk::PreferenceKeys::SAVE_DATA, R"({"CoinsAmount":321})");
    ASSERT_TRUE(store.store().flush());
    store.restart();
    SaveTrace trace;
    engine::Input input;
    engine::Input::install(&input);
    {
        engine::Scene scene("Splash");
        plonk::ProgressManagers managers = plonk::addPersistentProgressManagers(scene.root().createChild("managers"));
        ASSERT_NE(managers.autosave, nullptr);
        EXPECT_EQ(ProgressAutosave::instance, managers.autosave);
        EXPECT_EQ(plonk::CurrencyManager::instance->getSoftCurrencyAmount(), 321) << "loaded as the managers are made";

        UserSaveData::setPref(SaveDataIDs::SEEN_TUTORIAL, 1);
        // The list holds this one reason, so loading an existing text caused no save; an empty
        // store would have put "migration" first.
        EXPECT_EQ(trace.saved, std::vector<std::string>{"tutorial_seen"});
        EXPECT_NE(storedSave(store).find(R"("seenTutorial":1)"), std::string::npos) << "saved at once";
        UserSaveData::setPref(SaveDataIDs::SEEN_TUTORIAL, 1);
        UserSaveData::setPref(SaveDataIDs::PLAYER_ID, 2);
        EXPECT_EQ(trace.saved.size(), 1u) << "no change, or not a key saved at once";
        UserSaveData::setBatterySaveEnabled(true);
        EXPECT_EQ(trace.saved.back(), "battery_save");

        scene.update();
        EXPECT_EQ(trace.saved.size(), 2u);
        // The loss of focus is reported after beginFrame and seen by the update that follows; the
        // next frame starts without one.
        input.beginFrame();
        input.windowFocusLost();
        scene.update();
        EXPECT_EQ(trace.saved.back(), "background");
        input.beginFrame();
        scene.update();
        EXPECT_EQ(trace.saved.size(), 3u) << "once per loss of focus";

        // A later copy (the splash loaded again) neither loads nor saves.
        UserSaveData::setCoinsAmount(5);
        plonk::addPersistentProgressManagers(scene.root().createChild("managers again"));
        // A second load would have brought back the 321 coins of the last save.
        EXPECT_EQ(UserSaveData::getCointAmount(), 5);
        scene.update();
        scene.endOfFrame();
        EXPECT_EQ(ProgressAutosave::instance, managers.autosave);
        EXPECT_EQ(trace.saved.size(), 3u);
        scene.destroyAll();
    }
    engine::Input::install(nullptr);
    EXPECT_EQ(trace.saved.back(), "quit");
    EXPECT_EQ(ProgressAutosave::instance, nullptr);
    // The 5 coins were set without a save, so the one made by destroyAll wrote them.
    EXPECT_EQ(storedSave(store).rfind(R"({"CoinsAmount":5,)", 0), 0u);
    UserSaveData::setPref(SaveDataIDs::SEEN_TUTORIAL_BOSS, 1);
    EXPECT_EQ(trace.saved.back(), "quit") << "no longer listening";
}

TEST(ProgressSaver, AFailedSaveIsTracedAsNotSaved) {
    testing_support::TempDir dir;
    std::filesystem::create_directory(dir.file("prefs"));
    engine::Preferences memoryOnly(dir.file("prefs"));
    plonk::LevelLoadingInfoCache::setPreferences(&memoryOnly);
    UserSaveData::resetToInitialValues();
    SaveTrace trace;
    // Loading tries to save here too and cannot, but the list below shows that this attempt is not
    // traced as "progress_not_saved".
    UserSaveData::loadFromDisk();
    EXPECT_FALSE(ProgressSaver::saveProgress(plonk::SaveReason::GAME_OVER));
    EXPECT_TRUE(trace.saved.empty());
    EXPECT_EQ(trace.notSaved, std::vector<std::string>{"game_over"});
    plonk::LevelLoadingInfoCache::setPreferences(nullptr);
    UserSaveData::resetToInitialValues();
}
