/*
 * Checks how achievement group names are read from table text and where the active list comes
 * from: the content folder, the built-in list when the table is missing, or names set by hand. The
 * list and the content directory are shared by the whole process, so the tests call forget around
 * their changes and put the directory back.
 */
#include "data/AchievementGroups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/TempDir.h"

using plonk::AchievementGroups;

TEST(AchievementGroups, NamesAreTheFirstCellsInLineOrder) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> groups;
    };
    // Only the first cell counts, a repeated name keeps its first place, and a quoted comma
    // belongs to the name.
    const std::vector<Case> cases = {
        {"two lines", "B,1-2,3-4\nA,5-6\n", {"B", "A"}},
        {"no last line end", "B,1-2\nA,5-6", {"B", "A"}},
        {"Windows line ends", "B,1-2\r\nA,5-6\r\n", {"B", "A"}},
        {"empty lines and empty first cells", "\nB,1-2\n\n,5-6\nA\n", {"B", "A"}},
        {"a name twice", "A,1-2\nB,1-2\nA,3-4\n", {"A", "B"}},
        {"a quoted name", "\"C,D\",1-2\n", {"C,D"}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(AchievementGroups::readGroupNames(c.text), c.groups) << c.name;
}

TEST(AchievementGroups, ShippedTableListsTheSevenGroups) {
    AchievementGroups::forget();
    EXPECT_EQ(AchievementGroups::names(), AchievementGroups::builtIn());
    EXPECT_EQ(AchievementGroups::names().front(), "GAME_COUNT");
    EXPECT_EQ(AchievementGroups::names().size(), 7u);
    AchievementGroups::forget();
}

TEST(AchievementGroups, MissingTableFallsBackToTheBuiltInListWithAnError) {
    testing_support::TempDir dir;
    std::string shipped = engine::Resources::contentDirectory();
    engine::Resources::setContentDirectory(dir.path().string());
    // Drops names read earlier, so the next call has to look in the empty folder and log the
    // error.
    AchievementGroups::forget();
    engine::LogCapture log;
    EXPECT_EQ(AchievementGroups::names(), AchievementGroups::builtIn());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Data/achievements: no achievement groups; using the built-in list"));
    engine::Resources::setContentDirectory(shipped);
    AchievementGroups::forget();
    AchievementGroups::setNames({"X"});
    EXPECT_EQ(AchievementGroups::names(), std::vector<std::string>{"X"});
    AchievementGroups::forget();
}
