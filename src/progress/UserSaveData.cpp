/*
 * Holds progress as one table of integers by text key and converts it to and from a flat JSON
 * text. Loading merges the stored text into the table, or gathers older separate entries when
 * there is none, and saveToDisk refuses to write before that. The typed getters and setters build
 * a key and go through getOrInsert, getPref or store, which announces changes. The saved text is
 * rebuilt from a fixed list of keys, so a key outside it lasts only in memory. The review and
 * notification flags bypass the table and are written straight to the preferences.
 */
#include "progress/UserSaveData.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/AchievementGroups.h"
#include "data/EpisodesManager.h"
#include "data/JsonRead.h"
#include "data/LevelLoadingInfoCache.h"
#include "data/SystemDataManager.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/SystemClock.h"
#include "engine/Trace.h"

namespace plonk {
namespace {

constexpr const char* INITIAL_COINS_GLOBAL = "initialCoinsAmount";

/// Printable ASCII without quotes or backslashes: a JSON string's text as it stands.
bool plainText(std::string_view text) {
    // UTF-8 bytes above 0x7f fail whether char is signed or not: as negative values they fall
    // below 0x20, as positive ones they exceed 0x7f.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '\\' && c != '"'; });
}

/// The members of a flat JSON object of integers at the start of a text that does not parse as a
/// whole (cut short, or damaged further on): each "key": integer is taken only once the comma or
/// brace after it is there, so a number cut short is never read as a smaller one.
class FlatObjectReader {
public:
    // Only a view is held, so the text must outlive the reader; the keys handed out are copies.
    explicit FlatObjectReader(std::string_view text) : s_(text) {}

    // Reads pairs until the closing brace or the first thing that does not fit, and returns what
    // was complete by then. From {"a":5,"b":12 it returns only a = 5, because 12 might be the
    // start of a longer number.
    std::vector<std::pair<std::string, int>> members() {
        std::vector<std::pair<std::string, int>> found;
        if (!take('{')) return found;
        while (true) {
            std::optional<std::string> key = readKey();
            if (!key || !take(':')) break;
            std::optional<int> value = readInteger();
            if (!value) break;
            skipSpace();
            // This also stops at 12.5: the digits end at the dot, which is neither a comma nor a
            // brace, so no 12 is recorded.
            if (i_ >= s_.size() || (s_[i_] != ',' && s_[i_] != '}')) break;
            found.emplace_back(std::move(*key), *value);
            // Steps over the separator in either case; a comma leads on to the next key.
            if (s_[i_++] == '}') break;
        }
        return found;
    }

private:
    void skipSpace() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    bool take(char c) {
        skipSpace();
        if (i_ >= s_.size() || s_[i_] != c) return false;
        ++i_;
        return true;
    }
    std::optional<std::string> readKey() {
        skipSpace();
        if (i_ >= s_.size() || s_[i_] != '"') return std::nullopt;
        // A backslash skips the character after it too, so an escaped quote does not end the key.
        // That jump can pass the end of the text, which the next check catches along with a
        // missing closing quote.
        size_t start = i_++;
        while (i_ < s_.size() && s_[i_] != '"') i_ += s_[i_] == '\\' ? 2 : 1;
        if (i_ >= s_.size()) return std::nullopt;
        ++i_;
        std::string_view quoted = s_.substr(start, i_ - start);
        // Plain printable ASCII is its own text; the JSON reader decodes anything else (escapes,
        // UTF-8) and refuses what a JSON string may not hold.
        std::string_view inner = quoted.substr(1, quoted.size() - 2);
        if (plainText(inner)) return std::string(inner);
        // With exceptions turned off, a string that cannot be decoded yields a discarded value,
        // which is not a string and so ends the reading.
        nlohmann::json decoded = nlohmann::json::parse(quoted.begin(), quoted.end(), nullptr, false);
        if (!decoded.is_string()) return std::nullopt;
        return decoded.get<std::string>();
    }
    std::optional<int> readInteger() {
        skipSpace();
        // The start includes a minus sign for the conversion, while the digits are counted from
        // after it, so "-" alone is refused.
        size_t start = i_;
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        size_t digits = i_;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
        size_t count = i_ - digits;
        // JSON has no leading zeros; more than ten digits cannot be a 32-bit integer.
        if (count == 0 || count > 10 || (count > 1 && s_[digits] == '0')) return std::nullopt;
        // Ten digits always fit in 64 bits, so 9999999999 is read in full and then refused by the
        // range check instead of wrapping.
        long long value = 0;
        std::from_chars(s_.data() + start, s_.data() + i_, value);
        if (value < INT_MIN || value > INT_MAX) return std::nullopt;
        return static_cast<int>(value);
    }

    std::string_view s_;
    size_t i_ = 0;
};

// What mergeText reports: how many members went into the table, and whether the whole text was
// good. A load that is not clean makes the callers keep the text aside, even when some members
// were applied.
struct Merge {
    int applied = 0;
    /// The text was a JSON object whose every member was a 32-bit integer.
    bool clean = false;
};

std::optional<int> int32Of(const nlohmann::json& value) {
    // Unsigned is tested first because the library also counts unsigned numbers as integers, and a
    // value above the signed 64-bit range would change when read as int64_t. Fractions, booleans
    // and texts match neither test, so even 5.0 is refused.
    if (value.is_number_unsigned()) {
        auto v = value.get<uint64_t>();
        if (v <= static_cast<uint64_t>(INT_MAX)) return static_cast<int>(v);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    }
    return std::nullopt;
}

// Members found in the text overwrite the table's values and keys it lacks keep theirs. The table
// is written directly, so no onValueChanged is raised for loaded values.
Merge mergeText(std::string_view text, std::map<std::string, int>& table) {
    Merge merge;
    if (std::optional<nlohmann::json> doc = engine::parseJsonText(text)) {
        // Valid JSON of another shape, such as an array, applies nothing and is not clean.
        if (!doc->is_object()) return merge;
        merge.clean = true;
        for (auto it = doc->begin(); it != doc->end(); ++it) {
            if (std::optional<int> value = int32Of(it.value())) {
                table[it.key()] = *value;
                ++merge.applied;
            } else {
                merge.clean = false;
            }
        }
        return merge;
    }
    // Only text that does not parse as a whole gets here. What can be read from its start is
    // applied, and clean stays false.
    for (auto& [key, value] : FlatObjectReader(text).members()) {
        table[key] = value;
        ++merge.applied;
    }
    return merge;
}

std::string localTimeStamp() {
    engine::LocalDateTime t = engine::toLocalDateTime(engine::SystemClock::shared().utcNowSeconds());
    char text[32];
    // Zero padding keeps the fields at a fixed width, so keys built from these stamps sort by
    // local time.
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

void appendMember(std::string& out, const std::string& key, int value) {
    // The caller has already put the opening brace in the text, so a length of 1 means no member
    // yet and no comma.
    out += out.size() > 1 ? "," : "";
    if (plainText(key)) {
        out += '"';
        out += key;
        out += '"';
    } else {
        // Replacing bytes that are not UTF-8 keeps the writer from throwing on a key read from content.
        out += nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    out += ':';
    out += std::to_string(value);
}

} // namespace

// May be null, so each use of it tests for a missing store first.
engine::Preferences* UserSaveData::preferences() { return LevelLoadingInfoCache::preferences(); }

void UserSaveData::resetToInitialValues() {
    androidData.clear();
    // With this cleared, saveToDisk refuses the emptied table until progress is loaded again or
    // deleted on purpose.
    loaded_ = false;
    lastSaveFailed_ = false;
}

int UserSaveData::getOrInsert(const std::string& key, int defaultValue) {
    // An existing value is left alone; a missing one is inserted with the default, so a read can
    // grow the table. No change is announced for it.
    return androidData.try_emplace(key, defaultValue).first->second;
}

void UserSaveData::store(const std::string& key, int value) {
    auto [it, inserted] = androidData.try_emplace(key, value);
    // A new key is announced whatever its value, an existing one only when the value differs.
    // Setting a missing key to 0 raises the event once; setting it to 0 again does not.
    if (!inserted && it->second == value) return;
    it->second = value;
    // Raised after the write, because ProgressAutosave may save from inside this event and that
    // save must contain the new value.
    onValueChanged.raise(key);
}

int UserSaveData::getPref(const std::string& key) {
    // Unlike getOrInsert, this leaves the table as it was when the key is missing.
    auto it = androidData.find(key);
    return it == androidData.end() ? 0 : it->second;
}

void UserSaveData::setPref(const std::string& key, int value) { store(key, value); }

int UserSaveData::getCointAmount() {
    auto it = androidData.find(SaveDataIDs::SOFT_CURRENCY_ID);
    if (it != androidData.end()) return it->second;
    // Before the configuration is in (or without it) a fresh game gets the shipped amount.
    int initial = DEFAULT_COINS_AMOUNT;
    if (SystemDataManager::instance && SystemDataManager::instance->data().hasGlobalValue(INITIAL_COINS_GLOBAL))
        initial = truncateToInt(SystemDataManager::instance->getGlobalValue(INITIAL_COINS_GLOBAL));
    // The first read fixes the starting coins: once inserted, the amount no longer follows the
    // configuration.
    return getOrInsert(SaveDataIDs::SOFT_CURRENCY_ID, initial);
}

void UserSaveData::setCoinsAmount(int amount) { store(SaveDataIDs::SOFT_CURRENCY_ID, amount); }

int UserSaveData::getAmountForBooster(BoosterType type) { return getOrInsert(boosterTypeName(type), DEFAULT_BOOSTER_AMOUNT); }

void UserSaveData::setAmountForBooster(BoosterType type, int amount) { store(boosterTypeName(type), amount); }

std::string UserSaveData::boosterLevelKey(BoosterType type) { return std::string(boosterTypeName(type)) + "_Level"; }

int UserSaveData::getBoosterLevel(BoosterType type) { return getPref(boosterLevelKey(type)); }

std::string UserSaveData::episodeCompletedKey(int episodeIndex, TierLevel tier) {
    // Episode 3 gives "Episode_complete_3" in the regular tier and "Episode_complete_3_2" in the
    // tier numbered 2. The regular form has no suffix, and it is the one the migration looks for.
    std::string key = "Episode_complete_" + std::to_string(episodeIndex);
    if (tier != TierLevel::Regular) key += "_" + std::to_string(tierNumber(tier));
    return key;
}

bool UserSaveData::isEpisodeCompleted(int episodeIndex, TierLevel tier) {
    return getOrInsert(episodeCompletedKey(episodeIndex, tier), 0) == 1;
}

void UserSaveData::markEpisodeCompleted(int episodeIndex, TierLevel tier) { store(episodeCompletedKey(episodeIndex, tier), 1); }

bool UserSaveData::isEpisodeUnlocked(int episodeIndex, TierLevel tier) {
    // Episode 1 is open in every tier. Any later one needs the episode before it completed in the
    // same tier, so episode 5 asks for episode 4.
    if (episodeIndex < 2) return true;
    return isEpisodeCompleted(episodeIndex - 1, tier);
}

TierLevel UserSaveData::getHighestTierUnlocked() {
    int highest = 0;
    for (TierLevel tier : ALL_TIERS) {
        // Completing the last episode of a tier opens the next, and the first tier without it ends
        // the walk. With the first two tiers done highest reaches 2; the cap keeps a completed top
        // tier from going beyond Tier3.
        if (!isEpisodeCompleted(EpisodesManager::EPISODES_AMOUNT, tier)) break;
        highest = std::min(highest + 1, tierNumber(TierLevel::Tier3));
    }
    return static_cast<TierLevel>(highest);
}

std::string UserSaveData::achievementClaimedKey(const std::string& groupName, int level) {
    // Each level of a group has its own 0 or 1 flag, apart from the group's progress, which is
    // stored under the bare group name.
    return groupName + "_claimed_" + std::to_string(level);
}

int UserSaveData::getProgressForAchievement(const std::string& achievementGroupName) { return getOrInsert(achievementGroupName, 0); }

void UserSaveData::setProgressForAchievement(const std::string& achievementGroupName, int progress) {
    store(achievementGroupName, progress);
}

int UserSaveData::getAchievementClaimed(const std::string& groupName, int level) {
    return getOrInsert(achievementClaimedKey(groupName, level), 0);
}

void UserSaveData::setAchievementClaimed(const std::string& achievementGroupName, int claimLevel) {
    store(achievementClaimedKey(achievementGroupName, claimLevel), 1);
}

bool UserSaveData::isBatterySaveEnabled() { return getOrInsert(SaveDataIDs::BATTERY_SAVE_ID, 0) == 1; }

// A real change reaches ProgressAutosave through onValueChanged and is saved at once; setting the
// same state again does neither.
void UserSaveData::setBatterySaveEnabled(bool enabled) { store(SaveDataIDs::BATTERY_SAVE_ID, enabled ? 1 : 0); }

bool UserSaveData::hasSeenAskReviewDialog() {
    engine::Preferences* prefs = preferences();
    if (!prefs) return false;
    // A missing entry is created as 0, so the first call writes to the store. This flag is not
    // part of the save text and therefore does not travel with the cloud save.
    if (!prefs->hasKey(PreferenceKeys::SEEN_ASK_REVIEW_DIALOG)) {
        prefs->setInt(PreferenceKeys::SEEN_ASK_REVIEW_DIALOG, 0);
        prefs->flush();
        return false;
    }
    return prefs->getInt(PreferenceKeys::SEEN_ASK_REVIEW_DIALOG) == 1;
}

void UserSaveData::markSeenAskReviewDialog() {
    if (engine::Preferences* prefs = preferences()) {
        prefs->setInt(PreferenceKeys::SEEN_ASK_REVIEW_DIALOG, 1);
        prefs->flush();
    }
}

void UserSaveData::resetSeenAskReviewDialog() {
    if (engine::Preferences* prefs = preferences()) {
        prefs->setInt(PreferenceKeys::SEEN_ASK_REVIEW_DIALOG, 0);
        prefs->flush();
    }
}

bool UserSaveData::isPushNotificationEnabled() {
    engine::Preferences* prefs = preferences();
    // Notifications count as on when there is no store or no entry yet, the opposite default to
    // the review flag.
    if (!prefs) return true;
    if (!prefs->hasKey(PreferenceKeys::PUSH_NOTIFICATION_ENABLED)) {
        prefs->setInt(PreferenceKeys::PUSH_NOTIFICATION_ENABLED, 1);
        prefs->flush();
        return true;
    }
    return prefs->getInt(PreferenceKeys::PUSH_NOTIFICATION_ENABLED) == 1;
}

void UserSaveData::setPushNotificationEnabled(bool enabled) {
    if (engine::Preferences* prefs = preferences()) {
        prefs->setInt(PreferenceKeys::PUSH_NOTIFICATION_ENABLED, enabled ? 1 : 0);
        prefs->flush();
    }
}

// Builds the text from the known keys in a fixed order, whatever else the table holds. The getters
// used here insert their defaults, so the call can add entries to the table. Coins come first, so
// they are also the first member recovered from a text that was cut short.
std::string UserSaveData::saveDataToString() {
    std::string out = "{";
    appendMember(out, SaveDataIDs::SOFT_CURRENCY_ID, getCointAmount());
    for (BoosterType type : {BoosterType::FreeStyleSwipe, BoosterType::Invulnerability, BoosterType::SlowdownEnemies})
        appendMember(out, boosterTypeName(type), getAmountForBooster(type));
    for (const std::string& group : AchievementGroups::names()) {
        appendMember(out, group, getProgressForAchievement(group));
        for (int level = 0; level < ACHIEVEMENT_LEVELS; ++level)
            appendMember(out, achievementClaimedKey(group, level), getAchievementClaimed(group, level));
    }
    for (TierLevel tier : ALL_TIERS)
        for (int e = 1; e <= EpisodesManager::EPISODES_AMOUNT; ++e)
            appendMember(out, episodeCompletedKey(e, tier), isEpisodeCompleted(e, tier) ? 1 : 0);
    // These are read with getPref, so an absent one is written as 0 without being added to the
    // table.
    for (const char* key : {SaveDataIDs::FREE_SWIPE_ID, SaveDataIDs::INVULNERABILITY_ID, SaveDataIDs::SLOWDOWN_ID, SaveDataIDs::PLAYER_ID,
                            SaveDataIDs::SEEN_TUTORIAL, SaveDataIDs::SEEN_TUTORIAL_BOOSTER_1, SaveDataIDs::SEEN_TUTORIAL_BOOSTER_2,
                            SaveDataIDs::SEEN_TUTORIAL_BOOSTER_3, SaveDataIDs::SEEN_TUTORIAL_BOSS, SaveDataIDs::BATTERY_SAVE_ID})
        appendMember(out, key, getPref(key));
    out += '}';
    return out;
}

bool UserSaveData::saveToDisk() {
    // Before a load the table holds little more than defaults, and writing it would replace the
    // player's stored progress.
    if (!loaded_) {
        engine::Log::warning("Progress not saved: it has not been loaded from the preferences store in this run");
        return false;
    }
    std::string text = saveDataToString();
    engine::Preferences* prefs = preferences();
    bool saved = false;
    if (prefs) {
        // Set before the flush, so after a failed flush the preferences object has already been
        // given the new text.
        prefs->setString(PreferenceKeys::SAVE_DATA, text);
        // A store without a file "flushes" into nothing: that is not a save.
        saved = prefs->persistent() && prefs->flush();
    }
    if (saved) {
        engine::Log::info("save to disk " + text);
        // lastSaveFailed_ limits the log to the turning points: two failures followed by a success
        // give one warning and then this line.
        if (lastSaveFailed_) engine::Log::info("Progress is saved again");
    } else if (!lastSaveFailed_) {
        engine::Log::warning(prefs ? "Progress could not be written to the preferences store; it is kept, and saved with the next save"
                                   : "Progress not saved: there is no preferences store");
    }
    lastSaveFailed_ = !saved;
    return saved;
}

// Collects values from their separate preference entries into the table without raising events. An
// entry that does not exist is skipped, which leaves its getter to supply the usual default later.
void UserSaveData::migrateFromPlayerPrefs(engine::Preferences& prefs) {
    engine::Log::info("Migrating android data from player prefs to cloud saves");
    auto copy = [&prefs](const std::string& key) {
        if (prefs.hasKey(key)) androidData[key] = prefs.getInt(key);
    };
    // A first installation has no coins stored: it starts with 100.
    if (prefs.hasKey(SaveDataIDs::SOFT_CURRENCY_ID)) copy(SaveDataIDs::SOFT_CURRENCY_ID);
    else androidData[SaveDataIDs::SOFT_CURRENCY_ID] = DEFAULT_COINS_AMOUNT;
    for (const char* key : {SaveDataIDs::SEEN_TUTORIAL, SaveDataIDs::SEEN_TUTORIAL_BOOSTER_1, SaveDataIDs::SEEN_TUTORIAL_BOOSTER_2,
                            SaveDataIDs::SEEN_TUTORIAL_BOOSTER_3, SaveDataIDs::SEEN_TUTORIAL_BOSS, SaveDataIDs::PLAYER_ID,
                            SaveDataIDs::FREE_SWIPE_ID, SaveDataIDs::SLOWDOWN_ID, SaveDataIDs::INVULNERABILITY_ID})
        copy(key);
    for (BoosterType type : {BoosterType::FreeStyleSwipe, BoosterType::Invulnerability, BoosterType::SlowdownEnemies})
        copy(boosterTypeName(type));
    for (const std::string& group : AchievementGroups::names()) {
        copy(group);
        for (int level = 0; level < ACHIEVEMENT_LEVELS; ++level) copy(achievementClaimedKey(group, level));
    }
    // Only the regular tier is looked up; the other tiers start as not completed.
    for (int e = 1; e <= EpisodesManager::EPISODES_AMOUNT; ++e) copy(episodeCompletedKey(e, TierLevel::Regular));
    copy(SaveDataIDs::BATTERY_SAVE_ID);
}

void UserSaveData::loadFromDisk() {
    // Set before anything else because the migration below ends in saveToDisk, which would refuse
    // otherwise. It is set without a store too, since the fresh table is then this run's progress.
    loaded_ = true;
    engine::Preferences* prefs = preferences();
    if (!prefs) {
        engine::Log::warning("No preferences store: progress starts afresh and is kept in memory for this run");
        // Coins already in memory are kept; the default only fills a gap.
        androidData.try_emplace(SaveDataIDs::SOFT_CURRENCY_ID, DEFAULT_COINS_AMOUNT);
        return;
    }
    std::string text = prefs->getString(PreferenceKeys::SAVE_DATA);
    if (text.empty()) {
        migrateFromPlayerPrefs(*prefs);
        // The next start then finds a save text.
        if (saveToDisk()) engine::Trace::emit("progress_saved", {{"reason", "migration"}});
        return;
    }
    engine::Log::info("Loading android save data from disk");
    Merge merge = mergeText(text, androidData);
    // Done during the load, because the next save puts a new text under SAVE_DATA and the damaged
    // one would be gone.
    if (!merge.clean) keepAside(prefs, text, merge.applied, PreferenceKeys::SAVE_DATA_KEPT_ASIDE_PREFIX, "in the preferences store");
}

// False does not mean that nothing happened: the valid members have still been applied.
bool UserSaveData::populateFromString(std::string_view jsonString) { return mergeText(jsonString, androidData).clean; }

void UserSaveData::keepAside(engine::Preferences* prefs, std::string_view text, int applied, const char* prefix, const char* from) {
    std::string what = std::string("Save data ") + from + " is not a JSON object of integers (" + std::to_string(text.size()) +
                       " bytes); " + std::to_string(applied) + (applied == 1 ? " valid member is" : " valid members are") + " applied";
    if (!prefs) {
        engine::Log::error(what + "; it could not be kept (no preferences store)");
        return;
    }
    std::string base = prefix + localTimeStamp();
    std::string key = base;
    // A key already in use is never overwritten: a second text within the same second gets "-2"
    // after the stamp, a third "-3".
    for (int n = 2; prefs->hasKey(key); ++n) key = base + "-" + std::to_string(n);
    prefs->setString(key, text);
    // Without a successful flush the text is only held by the preferences object, and the log line
    // says so.
    bool kept = prefs->persistent() && prefs->flush();
    engine::Log::error(what + (kept ? "; the text is kept as " : "; the text is kept, not yet written, as ") + key);
}

void UserSaveData::loadData(const std::vector<uint8_t>& bytes) {
    std::string text = FromBytes(bytes);
    if (text.empty()) return;
    // Cloud values replace the local ones for the same keys, with no comparison of which is
    // larger. Nothing is saved here and loaded_ is not changed.
    Merge merge = mergeText(text, androidData);
    if (!merge.clean) keepAside(preferences(), text, merge.applied, PreferenceKeys::CLOUD_SAVE_DATA_KEPT_ASIDE_PREFIX, "from the cloud");
}

// Bytes and characters map one to one in both directions, with no re-encoding and no terminator
// added.
std::vector<uint8_t> UserSaveData::ToBytes(std::string_view saveString) { return {saveString.begin(), saveString.end()}; }

std::string UserSaveData::FromBytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

void UserSaveData::deleteLocalData() {
    if (engine::Preferences* prefs = preferences()) {
        // Clears the whole store, so the review and notification flags and any texts kept aside go
        // with the progress.
        prefs->deleteAll();
        prefs->flush();
    }
    // Later reads fill in defaults again, so the coins return to the starting amount. No change
    // event is raised for the removed keys.
    androidData.clear();
    // The empty table is now what the store holds: saving it is right.
    loaded_ = true;
}

} // namespace plonk
