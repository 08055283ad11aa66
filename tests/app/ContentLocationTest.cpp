// Where a binary finds its content without --content: the build folder keeps the source tree, an
// installed (or moved) binary takes the data folder beside it, then the configured data folder.
#include <gtest/gtest.h>

#include <fstream>

#include "app/ContentLocation.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A file tree with a build folder, a source tree and two prefixes: the configured one and a
// staging one the install was copied to. Folders hold content when they have settings.json.
struct Tree {
    testing_support::TempDir dir;
    fs::path root = dir.path();

    app::ContentLayout layout() const {
        return {root / "build", root / "src/content", "../share/games/plonkwise", root / "usr/share/games/plonkwise"};
    }
    void content(const fs::path& folder) const {
        fs::create_directories(root / folder);
        std::ofstream(root / folder / "settings.json") << "{}";
    }
    void folder(const fs::path& folder) const { fs::create_directories(root / folder); }
};

} // namespace

TEST(ContentLocation, PicksTheFirstFolderThatHoldsContent) {
    struct Case {
        const char* what;
        const char* binary;
        std::vector<const char*> contentFolders;
        std::vector<const char*> emptyFolders;
        const char* expected; // nullptr: none found
    };
    const std::vector<Case> cases = {
        {"build folder reads the source tree, not an installed copy", "build/plonkwise",
         {"src/content", "usr/share/games/plonkwise", "share/games/plonkwise"}, {}, "src/content"},
        {"installed binary reads the data folder beside it", "usr/games/plonkwise",
         {"src/content", "usr/share/games/plonkwise"}, {"build"}, "usr/share/games/plonkwise"},
        {"staged install reads its own copy before the configured prefix", "stage/games/plonkwise",
         {"stage/share/games/plonkwise", "usr/share/games/plonkwise"}, {}, "stage/share/games/plonkwise"},
        {"binary moved away from its data falls back to the configured data folder", "elsewhere/plonkwise",
         {"usr/share/games/plonkwise"}, {}, "usr/share/games/plonkwise"},
        {"a folder without settings.json does not count", "stage/games/plonkwise",
         {"usr/share/games/plonkwise"}, {"stage/share/games/plonkwise"}, "usr/share/games/plonkwise"},
        {"nothing anywhere", "stage/games/plonkwise", {}, {"stage/share/games/plonkwise"}, nullptr},
    };
    for (const Case& c : cases) {
        Tree t;
        for (const char* f : c.contentFolders) t.content(f);
        for (const char* f : c.emptyFolders) t.folder(f);
        t.folder(fs::path(c.binary).parent_path());
        auto found = app::findContentDirectory(t.root / c.binary, t.layout());
        if (!c.expected) {
            EXPECT_FALSE(found) << c.what << ": " << found->string();
            continue;
        }
        ASSERT_TRUE(found) << c.what;
        EXPECT_TRUE(fs::equivalent(*found, t.root / c.expected)) << c.what << ": " << found->string();
    }
}

TEST(ContentLocation, TheRunningBinaryIsTheTestProgram) {
    fs::path self = app::runningExecutable("ignored");
    EXPECT_TRUE(self.is_absolute());
    EXPECT_EQ(self.filename(), "plonk_tests");
}
