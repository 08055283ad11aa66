// The names of the achievement groups, in the line order of the packaged achievements table
// (content/Data/achievements.csv). That order is the order of the achievements screen and of the
// save text, so the save data reads it from here; the groups' levels and rewards are the
// achievements model's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plonk {

class AchievementGroups {
public:
    static constexpr const char* PACKAGED_TABLE = "Data/achievements";

    /// The game's seven groups in the shipped table's order, for a table that is missing or names
    /// no group: without them the save text would drop every group's progress.
    static const std::vector<std::string>& builtIn();

    /// The first cell of every line (lines end in "\n", a "\r" before it is dropped), in order;
    /// lines whose first cell is empty are skipped, and a name met again is not listed twice.
    static std::vector<std::string> readGroupNames(std::string_view csvText);

    /// The packaged table's group names, read on first use; the built-in names, with an error
    /// logged, when the table is missing or names none.
    static const std::vector<std::string>& names();
    /// Replaces what names() gives (tests, and the achievements model once it has read the table).
    static void setNames(std::vector<std::string> names);
    /// names() reads the packaged table again on its next call.
    static void forget();
};

} // namespace plonk
