#include "engine/Preferences.h"

#include "engine/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <climits>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using engine::LogCapture;
using engine::LogLevel;
using engine::Preferences;
using testing_support::TempDir;

namespace {

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
}

} // namespace

TEST(Preferences, ValuesAndTheirTypesSurviveReopening) {
    TempDir dir;
    std::string path = dir.file("prefs.sqlite3");
    {
        Preferences prefs(path);
        ASSERT_TRUE(prefs.persistent());
        prefs.setInt("max", INT_MAX);
        prefs.setInt("min", INT_MIN);
        prefs.setFloat("musicVolume", 0.1f);
        prefs.setFloat("whole", 1.0f);
        prefs.setString("currentLang", "zh_TW");
        prefs.setString("empty", "");
        prefs.setString("SAVE_DATA", "{\"CoinsAmount\":100,\"名前\":\"'; DROP TABLE preferences; --\"}");
        prefs.setString("bytes", std::string("a\0b", 3));
        ASSERT_TRUE(prefs.flush());
    }
    {
        // The journal mode is a property of the file, so any later reader sees it.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    Preferences prefs(path);
    EXPECT_EQ(prefs.getInt("max"), INT_MAX);
    EXPECT_EQ(prefs.getInt("min"), INT_MIN);
    EXPECT_EQ(prefs.getFloat("musicVolume"), 0.1f);
    EXPECT_EQ(prefs.getFloat("whole"), 1.0f);
    EXPECT_EQ(prefs.getString("currentLang"), "zh_TW");
    EXPECT_TRUE(prefs.hasKey("empty"));
    EXPECT_EQ(prefs.getString("empty", "default"), "");
    EXPECT_EQ(prefs.getString("SAVE_DATA"), "{\"CoinsAmount\":100,\"名前\":\"'; DROP TABLE preferences; --\"}");
    EXPECT_EQ(prefs.getString("bytes"), std::string("a\0b", 3));

    // A getter of another type sees the key as absent; an absent key gives the default.
    EXPECT_EQ(prefs.getInt("whole", -7), -7);
    EXPECT_EQ(prefs.getFloat("max", 0.5f), 0.5f);
    EXPECT_EQ(prefs.getString("max", "none"), "none");
    EXPECT_EQ(prefs.getInt("currentLang", 3), 3);
    EXPECT_FALSE(prefs.hasKey("sfxVolume"));
    EXPECT_EQ(prefs.getFloat("sfxVolume", 0.5f), 0.5f);
}

TEST(Preferences, ReplacingAndDeletingReachTheFile) {
    TempDir dir;
    std::string path = dir.file("prefs.sqlite3");
    {
        Preferences prefs(path);
        prefs.setInt("a", 1);
        prefs.setInt("b", 2);
        prefs.setInt("c", 3);
        prefs.flush();
        prefs.setString("a", "now text");
        prefs.deleteKey("b");
        prefs.deleteKey("never there");
        prefs.flush();
    }
    {
        Preferences prefs(path);
        EXPECT_EQ(prefs.getInt("a", -1), -1);
        EXPECT_EQ(prefs.getString("a"), "now text");
        EXPECT_FALSE(prefs.hasKey("b"));
        EXPECT_EQ(prefs.getInt("c"), 3);

        prefs.deleteAll();
        EXPECT_FALSE(prefs.hasKey("c"));
        prefs.setInt("after", 9);
        // No flush: closing the store writes what is pending.
    }
    Preferences prefs(path);
    EXPECT_FALSE(prefs.hasKey("a"));
    EXPECT_FALSE(prefs.hasKey("c"));
    EXPECT_EQ(prefs.getInt("after"), 9);
}

// A process that dies between flushes leaves exactly what it had flushed.
TEST(Preferences, DyingBetweenFlushesKeepsTheFlushedState) {
    enum class Death { Exit, Abort, Kill };
    for (Death death : {Death::Exit, Death::Abort, Death::Kill}) {
        SCOPED_TRACE(static_cast<int>(death));
        TempDir dir;
        std::string path = dir.file("prefs.sqlite3");
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            engine::Log::setStderrEnabled(false);
            // Never destroyed: the store must not get the chance to flush on the way out.
            auto* prefs = new Preferences(path);
            prefs->setInt("episodeIndex", 2);
            prefs->setString("currentLang", "de");
            prefs->setFloat("musicVolume", 0.25f);
            prefs->flush();
            prefs->setInt("episodeIndex", 5);
            prefs->setInt("levelIndex", 7);
            prefs->deleteKey("currentLang");
            prefs->setString("musicVolume", "loud");
            if (death == Death::Exit) _exit(0);
            if (death == Death::Abort) {
                signal(SIGABRT, SIG_DFL);
                abort();
            }
            kill(getpid(), SIGKILL);
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        Preferences prefs(path);
        EXPECT_EQ(prefs.getInt("episodeIndex"), 2);
        EXPECT_FALSE(prefs.hasKey("levelIndex"));
        EXPECT_EQ(prefs.getString("currentLang"), "de");
        EXPECT_EQ(prefs.getFloat("musicVolume"), 0.25f);
    }
}

// Killed at an arbitrary moment, even during a commit, the file holds one whole flush.
TEST(Preferences, KillDuringFlushesLeavesOneWholeGeneration) {
    constexpr int KEYS = 50;
    for (int delayMs : {3, 11, 29}) {
        SCOPED_TRACE(delayMs);
        TempDir dir;
        std::string path = dir.file("prefs.sqlite3");
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            engine::Log::setStderrEnabled(false);
            close(ready[0]);
            auto* prefs = new Preferences(path);
            for (int generation = 1;; ++generation) {
                for (int k = 0; k < KEYS; ++k) prefs->setInt("key" + std::to_string(k), generation);
                prefs->flush();
                if (generation == 1) {
                    char byte = 1;
                    (void)!write(ready[1], &byte, 1);
                }
            }
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        usleep(delayMs * 1000);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        Preferences prefs(path);
        int generation = prefs.getInt("key0", -1);
        EXPECT_GE(generation, 1);
        for (int k = 1; k < KEYS; ++k) ASSERT_EQ(prefs.getInt("key" + std::to_string(k), -1), generation) << k;
    }
}

TEST(Preferences, UnusableFileIsKeptAsideAndReplaced) {
    auto foreignSchema = [](const std::string& path) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE preferences (name TEXT); INSERT INTO preferences VALUES ('x');", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    };
    auto damagedPages = [](const std::string& path) {
        {
            Preferences prefs(path);
            for (int k = 0; k < 2000; ++k) prefs.setString("key" + std::to_string(k), std::string(100, 'x'));
        }
        // Keep the header, overwrite the pages after it.
        std::string bytes = readFile(path);
        for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
        writeFile(path, bytes);
    };
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"garbage", [](const std::string& p) { writeFile(p, "this is not a database at all, just text\n"); }},
        {"zeroed header", [](const std::string& p) { writeFile(p, std::string(8192, '\0')); }},
        {"foreign schema", foreignSchema},
        {"damaged pages", damagedPages},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string path = dir.file("preferences.sqlite3");
        c.make(path);
        std::string original = readFile(path);

        LogCapture log;
        {
            Preferences prefs(path);
            EXPECT_TRUE(prefs.persistent());
            EXPECT_TRUE(log.contains(LogLevel::Warning, "could not be opened"));
            EXPECT_FALSE(prefs.hasKey("key0"));
            prefs.setInt("fresh", 1);
        }
        auto kept = filesStartingWith(dir.path(), "preferences.sqlite3.corrupt-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(readFile(kept[0].string()) == original) << "the kept file differs from the one found";
        // "preferences.sqlite3.corrupt-" + "YYYYMMDD-HHMMSS"
        EXPECT_EQ(kept[0].filename().string().size(), std::string("preferences.sqlite3.corrupt-").size() + 15);

        log.clear();
        Preferences reopened(path);
        EXPECT_EQ(reopened.getInt("fresh"), 1);
        EXPECT_TRUE(log.records().empty());
    }
}

TEST(Preferences, NoFileAtAllWorksInMemory) {
    TempDir dir;
    std::string blocker = dir.file("not-a-directory");
    writeFile(blocker, "x");
    for (const std::string& path : {blocker + "/prefs.sqlite3", std::string()}) {
        SCOPED_TRACE(path);
        LogCapture log;
        Preferences prefs(path);
        EXPECT_FALSE(prefs.persistent());
        EXPECT_TRUE(log.contains(LogLevel::Error, "kept in memory"));
        prefs.setFloat("sfxVolume", 0.75f);
        EXPECT_TRUE(prefs.flush());
        EXPECT_EQ(prefs.getFloat("sfxVolume"), 0.75f);
    }
    // A path that is a directory is not renamed aside either.
    std::string directory = dir.file("a-directory");
    std::filesystem::create_directory(directory);
    LogCapture log;
    Preferences prefs(directory);
    EXPECT_FALSE(prefs.persistent());
    EXPECT_TRUE(std::filesystem::is_directory(directory));
    EXPECT_TRUE(filesStartingWith(dir.path(), "a-directory.corrupt").empty());
}
