/*
 * Turns the JSON text of an episode into an EpisodeDataEntry, or into nothing with a reason. The
 * overload that takes an index finds and loads the packaged file and hands its text to the other,
 * which reads the bonus, passes each level to readLevel and ends with boundGoals. A missing or
 * mistyped required field in one level rejects the whole episode, while a number out of range is
 * corrected with a warning. Gradient ids are resolved during the load, through the given lookup or
 * else the live SystemDataManager.
 */
#include "data/EpisodesJsonDeserialiser.h"

#include <algorithm>

#include "data/DataBounds.h"
#include "data/JsonRead.h"
#include "data/SystemDataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace plonk {
namespace {

using nlohmann::json;

// Returns false so that a check can store its reason and leave in one statement; with a null
// `problem` the text is dropped.
bool fail(std::string* problem, std::string text) {
    if (problem) *problem = std::move(text);
    return false;
}

// The pointer leads into `object` itself, so it is valid only while that JSON lives unchanged.
const std::string* textMember(const json& object, const char* key) {
    const json* member = jsonMember(object, key);
    return member && member->is_string() ? &member->get_ref<const std::string&>() : nullptr;
}

// An empty lookup falls back on the live manager; without either, the result is null, as for an
// unknown gradient.
const json* lookUpGradient(const EpisodesJsonDeserialiser::GradientLookup& gradients, const std::string& id) {
    if (gradients) return gradients(id);
    return SystemDataManager::instance ? SystemDataManager::instance->getGradientData(id) : nullptr;
}

// The required fields are all checked before `out` is first written, so a level that is refused
// leaves `out` untouched.
bool readLevel(const json& level, size_t index, const EpisodesJsonDeserialiser::GradientLookup& gradients,
               LevelDataEntry& out, std::string* problem, const std::string& source) {
    // Counted from 0, so the first level is "level 0". Once the id is known it replaces the number
    // in later messages.
    std::string where = "level " + std::to_string(index);
    if (!level.is_object()) return fail(problem, where + " is not an object");
    const std::string* id = textMember(level, "id");
    if (!id) return fail(problem, where + " without a text " + quotedName("id"));
    where = "level " + quotedName(*id);
    auto goal = jsonMemberFloat(level, "goalFillRate");
    if (!goal) return fail(problem, where + " without a number " + quotedName("goalFillRate"));
    const json* enemies = jsonMember(level, "enemies");
    if (!enemies || !enemies->is_array()) return fail(problem, where + " without an " + quotedName("enemies") + " array");
    const std::string* pattern = textMember(level, "gridPatternName");
    if (!pattern) return fail(problem, where + " without a text " + quotedName("gridPatternName"));

    const json* inlineGradient = jsonMember(level, "gradient");
    const std::string* gradientId = textMember(level, "gradientId");
    // A "gradient" of the wrong type refuses the level even when a usable "gradientId" stands
    // beside it.
    if (inlineGradient && !inlineGradient->is_array())
        return fail(problem, where + ": " + quotedName("gradient") + " is not an array");
    if (!inlineGradient && !gradientId)
        return fail(problem, where + " without " + quotedName("gradient") + " or " + quotedName("gradientId"));

    const json* collectibles = jsonMember(level, "collectibles");
    CollectibleData rule;
    if (collectibles) {
        if (!collectibles->is_array()) return fail(problem, where + ": " + quotedName("collectibles") + " is not an array");
        std::string why;
        // Only the first element is read as the rule. An absent or empty array leaves the default
        // CollectibleData.
        if (!collectibles->empty() && !rule.populateFromJson((*collectibles)[0], why))
            return fail(problem, where + " has " + why);
    }
    const json* start = jsonMember(level, "playerStartIndex");
    if (start && !start->is_number()) return fail(problem, where + ": " + quotedName("playerStartIndex") + " is not a number");

    // Nothing below can refuse the level; what is still wrong from here on is replaced and mostly
    // logged.
    out.levelId = *id;
    out.goalFillRate = truncateToInt(*goal);
    out.enemiesData = *enemies;
    out.collectibleData = rule;
    out.gridPatternName = *pattern;
    out.playerStartIndex = start ? truncateToInt(*jsonFloat(*start)) : DEFAULT_START_INDEX;
    std::string warnAt = source + ": " + where;
    // Valid indices are 0..7, so 8 or -1 becomes 6. The index is replaced by the default rather
    // than the nearest bound.
    if (out.playerStartIndex < 0 || out.playerStartIndex >= START_INDEX_COUNT) {
        engine::Log::warning(warnAt + ": " + quotedName("playerStartIndex") + " " + std::to_string(out.playerStartIndex) +
                             " is not a start point (0.." + std::to_string(START_INDEX_COUNT - 1) + "); using " +
                             std::to_string(DEFAULT_START_INDEX));
        out.playerStartIndex = DEFAULT_START_INDEX;
    }
    // Works on the copy in `out`, since the parsed document is const. Entries that are not objects
    // pass through unchanged, because boundNumber ignores them.
    for (size_t i = 0; i < out.enemiesData.size(); ++i)
        boundEnemyParameters(out.enemiesData[i], warnAt + ", enemy " + std::to_string(i));
    // The inline gradient wins over an id.
    if (inlineGradient) {
        out.colorGradientData = *inlineGradient;
    } else {
        const json* found = lookUpGradient(gradients, *gradientId);
        // An id that resolves to nothing leaves a null value and the level still loads; the test
        // for an empty array below does not apply to null.
        out.colorGradientData = found ? *found : json();
    }
    // A gradient without keys would paint the free area plain white.
    if (out.colorGradientData.is_array() && out.colorGradientData.empty()) {
        const json* fallback = lookUpGradient(gradients, "default");
        engine::Log::warning(warnAt + ": its gradient has no keys; using the " + quotedName("default") + " gradient");
        out.colorGradientData = fallback ? *fallback : json();
    }
    return true;
}

/// Goals are percentages on ordinary levels and hit points on the boss level (the last).
void boundGoals(EpisodeDataEntry& episode, const std::string& source) {
    for (size_t i = 0; i < episode.levelsData.size(); ++i) {
        LevelDataEntry& level = episode.levelsData[i];
        // The boss is known only by position, so the levels must all be in place before this runs.
        // A goal of 200 becomes 95 on an earlier level but stays 200 on the last; 0 becomes 1 on
        // either. A lone level counts as the boss.
        bool boss = i + 1 == episode.levelsData.size();
        int high = boss ? MAX_BOSS_HIT_POINTS : MAX_GOAL_FILL_RATE;
        if (level.goalFillRate >= MIN_GOAL_FILL_RATE && level.goalFillRate <= high) continue;
        int bounded = std::clamp(level.goalFillRate, MIN_GOAL_FILL_RATE, high);
        engine::Log::warning(source + ": level " + quotedName(level.levelId) + ": " + quotedName("goalFillRate") + " " +
                             std::to_string(level.goalFillRate) + " is outside " + std::to_string(MIN_GOAL_FILL_RATE) + ".." +
                             std::to_string(high) + "; using " + std::to_string(bounded));
        level.goalFillRate = bounded;
    }
}

} // namespace

std::optional<EpisodeDataEntry> EpisodesJsonDeserialiser::LoadEpisodeFromJsonFile(std::string_view jsonText, std::string* problem,
                                                                               const GradientLookup& gradients,
                                                                               const std::string& source) {
    auto doc = parseJson(jsonText);
    if (!doc) {
        fail(problem, "not JSON");
        return std::nullopt;
    }
    auto bonus = jsonMemberFloat(*doc, "episodeEndScoreBonus");
    if (!bonus) {
        fail(problem, "no number " + quotedName("episodeEndScoreBonus"));
        return std::nullopt;
    }
    const json* levels = jsonMember(*doc, "levels");
    // A level load reads the episode's last level as its boss level, so an episode has at least one.
    if (!levels || !levels->is_array() || levels->empty()) {
        fail(problem, "no levels in a " + quotedName("levels") + " array");
        return std::nullopt;
    }
    EpisodeDataEntry episode;
    episode.episodeEndBonusScore = truncateToInt(*bonus);
    // Sized in advance so that readLevel fills each entry in place; the entries' order is the
    // order of play.
    episode.levelsData.resize(levels->size());
    for (size_t i = 0; i < levels->size(); ++i)
        if (!readLevel((*levels)[i], i, gradients, episode.levelsData[i], problem, source)) return std::nullopt;
    boundGoals(episode, source);
    return episode;
}

std::optional<EpisodeDataEntry> EpisodesJsonDeserialiser::LoadEpisodeFromJsonFile(int episodeIndex, TierLevel tierLevel,
                                                                               const GradientLookup& gradients) {
    std::string path = packagedEpisodePath(episodeIndex, tierLevel);
    // A missing file is the normal end of a tier with fewer than six episodes: no error.
    if (!engine::Resources::resolve(path)) return std::nullopt;
    auto text = engine::Resources::loadText(path);
    if (!text) return std::nullopt;
    std::string problem;
    auto episode = LoadEpisodeFromJsonFile(*text, &problem, gradients, path);
    if (!episode) {
        // The text overload only hands back its reason; it is logged here, where the path is
        // known.
        engine::Log::error(path + ": " + problem + "; episode not loaded");
        return std::nullopt;
    }
    // The text alone does not carry the number, so it is set here; an episode read straight from
    // text keeps 0.
    episode->episodeVisualIndex = episodeIndex;
    return episode;
}

// The path has no extension. Episode 2 of the Regular tier gives "Data/Episodes/episode_2"; for a
// tier numbered 3 it is "Data/Episodes/episode_2_3".
std::string EpisodesJsonDeserialiser::packagedEpisodePath(int episodeIndex, TierLevel tierLevel) {
    std::string path = "Data/Episodes/episode_" + std::to_string(episodeIndex);
    if (tierLevel != TierLevel::Regular) path += "_" + std::to_string(tierNumber(tierLevel));
    return path;
}

} // namespace plonk
