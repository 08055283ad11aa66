/*
 * Turns the first column of the packaged achievements table into a cached list of group names. One
 * optional list, shared by the whole process, holds the state: names() fills it on first use,
 * setNames() overwrites it and forget() empties it. The fallback list goes into the same cache, so
 * a failed read is logged once and not tried again until forget() is called.
 */
#include "data/AchievementGroups.h"

#include <algorithm>
#include <optional>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "localisation/CSVParser.h"

namespace plonk {
namespace {

// An empty optional means "not read yet". A list set to no names is different: names() returns it
// as it is, without reading the table.
std::optional<std::vector<std::string>>& loaded() {
    static std::optional<std::vector<std::string>> names;
    return names;
}

} // namespace

const std::vector<std::string>& AchievementGroups::builtIn() {
    static const std::vector<std::string> names = {"GAME_COUNT",   "HIGH_SCORE",  "CLEARED_EPISODES", "CAPTURED_MOBS",
                                                   "OPENED_GIFTS", "WATCHED_ADS", "DAILY_CHECKIN"};
    return names;
}

std::vector<std::string> AchievementGroups::readGroupNames(std::string_view csvText) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start < csvText.size()) {
        size_t end = csvText.find('\n', start);
        if (end == std::string_view::npos) end = csvText.size();
        std::string_view line = csvText.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Lands one past the end when the last line has no newline, which ends the loop.
        start = end + 1;
        if (line.empty()) continue;
        std::vector<std::string> cells = CSVParser::SplitCsvLine(line);
        if (cells.empty() || cells.front().empty()) continue;
        if (std::find(names.begin(), names.end(), cells.front()) == names.end()) names.push_back(std::move(cells.front()));
    }
    return names;
}

// The reference points into the cache: setNames() changes what it shows and forget() ends its
// life, so copy the list to keep it.
const std::vector<std::string>& AchievementGroups::names() {
    std::optional<std::vector<std::string>>& names = loaded();
    if (!names) {
        // loadText logs a missing table itself.
        std::optional<std::string> text = engine::Resources::loadText(PACKAGED_TABLE);
        std::vector<std::string> read = text ? readGroupNames(*text) : std::vector<std::string>{};
        if (read.empty()) {
            engine::Log::error(std::string(PACKAGED_TABLE) + ": no achievement groups; using the built-in list");
            read = builtIn();
        }
        names = std::move(read);
    }
    return *names;
}

void AchievementGroups::setNames(std::vector<std::string> names) { loaded() = std::move(names); }

void AchievementGroups::forget() { loaded().reset(); }

} // namespace plonk
