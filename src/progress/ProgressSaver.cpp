/*
 * Writes progress out at the save points and ties loading and saving to the life of one component.
 * ProgressAutosave loads the table when it awakes, then listens to value changes, watches for lost
 * focus and saves once more when destroyed. Each of these saves goes through saveProgress, which
 * does nothing until the load has happened.
 */
#include "progress/ProgressSaver.h"

#include <string>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "progress/UserSaveData.h"

namespace plonk {

bool ProgressSaver::saveProgress(std::string_view reason) {
    if (!UserSaveData::isLoaded()) {
        engine::Log::info("Progress not saved (" + std::string(reason) + "): it was not loaded in this run");
        return false;
    }
    bool saved = UserSaveData::saveToDisk();
    engine::Trace::emit(saved ? "progress_saved" : "progress_not_saved", {{"reason", std::string(reason)}});
    // Asked for even when the local write failed; the returned value speaks of the local copy
    // alone.
    if (hooks.uploadToCloud) hooks.uploadToCloud();
    return saved;
}

void ProgressAutosave::awake() {
    // A copy that loses the claim must neither reload the table nor add a second listener.
    if (!engine::claimSingleton(instance, this)) return;
    UserSaveData::loadFromDisk();
    changes_ = UserSaveData::onValueChanged.add([](const std::string& key) {
        if (key == SaveDataIDs::SEEN_TUTORIAL || key == SaveDataIDs::SEEN_TUTORIAL_BOSS || key == SaveDataIDs::SEEN_TUTORIAL_BOOSTER_1 ||
            key == SaveDataIDs::SEEN_TUTORIAL_BOOSTER_2 || key == SaveDataIDs::SEEN_TUTORIAL_BOOSTER_3)
            ProgressSaver::saveProgress(SaveReason::TUTORIAL_SEEN);
        else if (key == SaveDataIDs::BATTERY_SAVE_ID)
            ProgressSaver::saveProgress(SaveReason::BATTERY_SAVE);
    });
}

void ProgressAutosave::update() {
    // A phone may end an application in the background without another word.
    if (instance == this && engine::Input::current().focusLost()) ProgressSaver::saveProgress(SaveReason::BACKGROUND);
}

void ProgressAutosave::onDestroy() {
    if (instance != this) return;
    UserSaveData::onValueChanged.remove(changes_);
    ProgressSaver::saveProgress(SaveReason::QUIT);
    instance = nullptr;
}

} // namespace plonk
