// Saving the player's progress at the game's save points, and the application-wide component that
// loads progress at start and saves it when the application goes to the background or ends.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Event.h"
#include "engine/Node.h"

namespace plonk {

/// Why progress is saved: the "reason" of the trace event "progress_saved".
namespace SaveReason {
inline constexpr const char* SCENE_CHANGE = "scene_change";
inline constexpr const char* BACKGROUND = "background";
inline constexpr const char* QUIT = "quit";
inline constexpr const char* EPISODE_COMPLETED = "episode_completed";
inline constexpr const char* GAME_OVER = "game_over";
inline constexpr const char* TUTORIAL_SEEN = "tutorial_seen";
inline constexpr const char* BATTERY_SAVE = "battery_save";
inline constexpr const char* COINS = "coins";
inline constexpr const char* BOOSTER_USED = "booster_used";
} // namespace SaveReason

class ProgressSaver {
public:
    /// What a save does besides the local copy; each may stay empty.
    struct Hooks {
        /// Uploads UserSaveData::ToBytes(UserSaveData::saveDataToString()) as the cloud save.
        std::function<void()> uploadToCloud;
    };
    static inline Hooks hooks;

    /// Saves the local copy (UserSaveData::saveToDisk), then asks for the cloud upload. Writes
    /// "progress_saved" {"reason"} to the trace when the local copy reached the store and
    /// "progress_not_saved" {"reason"} when it did not (the log says why). Before the save data
    /// has been loaded in this run there is nothing of this run's to save: nothing is written
    /// (false, one information line).
    static bool saveProgress(std::string_view reason);
};

/// Application-wide (created with the first scene, kept across scene loads; a later copy destroys
/// itself). When created it loads the save data from the store, before the managers created after
/// it read progress; it saves when the window loses the focus or the application is sent to the
/// background, when a tutorial flag or battery saving changes, and when the application ends.
class ProgressAutosave : public engine::Component {
public:
    static inline ProgressAutosave* instance = nullptr;

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    engine::EventHandle changes_ = 0;
};

} // namespace plonk
