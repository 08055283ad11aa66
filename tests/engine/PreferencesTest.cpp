#include "engine/Preferences.h"

#include "engine/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <climits>
#include <fstream>
#include <functional>
#include <map>
#include <pwd.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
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

int countContaining(const LogCapture& log, const std::string& text) {
    int n = 0;
    for (const auto& record : log.records())
        if (record.message.find(text) != std::string::npos) ++n;
    return n;
}

// The one integer value of a key, read by a connection of the test's own; -1 when absent.
int storedInt(sqlite3* db, const char* key) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
    int value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return value;
}

constexpr float FRAME_SECONDS = 1.0f / 60.0f;

// Runs `body` in a child process and returns what it reported, one "name=value" per line.
std::map<std::string, std::string> inChild(const std::function<void(std::ostream&)>& body) {
    int channel[2];
    if (pipe(channel) != 0) return {{"error", "no pipe"}};
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        engine::Log::setStderrEnabled(false);
        std::ostringstream report;
        body(report);
        std::string text = report.str();
        for (size_t done = 0; done < text.size();) {
            ssize_t n = write(channel[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::map<std::string, std::string> report;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (auto eq = line.find('='); eq != std::string::npos) report[line.substr(0, eq)] = line.substr(eq + 1);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report["error"] = "the child did not finish";
    return report;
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

// Only damage lets a file be replaced: SQLite finds no database in it, or it fails its integrity check.
TEST(Preferences, DamagedFileIsKeptAsideAndReplaced) {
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

TEST(Preferences, WithoutAUsableFileWorksInMemory) {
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

// A sound database that is not a store of ours (another program's file given as the path, or a
// later version's layout) is not damaged, so it is left exactly as found.
TEST(Preferences, ForeignDatabaseIsLeftAsFound) {
    TempDir dir;
    std::string path = dir.file("preferences.sqlite3");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE preferences (name TEXT); INSERT INTO preferences VALUES ('x');", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::string original = readFile(path);

    LogCapture log;
    {
        Preferences prefs(path);
        EXPECT_FALSE(prefs.persistent());
        EXPECT_TRUE(log.contains(LogLevel::Error, "kept in memory"));
        prefs.setInt("levelIndex", 4);
        EXPECT_TRUE(prefs.flush());
        EXPECT_EQ(prefs.getInt("levelIndex"), 4);
    }
    EXPECT_TRUE(readFile(path) == original);
    EXPECT_EQ(filesStartingWith(dir.path(), "preferences.sqlite3.").size(), 0u);
}

// A healthy store that cannot be written is read, never replaced: play goes on with its values, the
// failure is logged once rather than on every frame's save, and the changes reach the file by the
// automatic retry once it can be written again.
//
// The tests run as root, whom file modes do not stop. Each case therefore runs in a child process
// that gives up root for the "nobody" account, so that the kernel itself refuses the writes as it
// would for a player; run as an ordinary user the modes work as they are. The full disk is the
// child's file size limit (RLIMIT_FSIZE): as on a full disk, existing bytes stay readable while no
// file may grow, and the store's shared-memory and log files cannot be made.
TEST(Preferences, UnwritableStoreIsReadAndSavedOnceItCanBe) {
    struct passwd* nobody = getpwnam("nobody");
    const uid_t nobodyUid = nobody ? nobody->pw_uid : 65534;
    const gid_t nobodyGid = nobody ? nobody->pw_gid : 65534;
    auto chownAll = [&](const std::filesystem::path& dir) {
        if (geteuid() != 0) return;
        (void)!chown(dir.c_str(), nobodyUid, nobodyGid);
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            (void)!chown(entry.path().c_str(), nobodyUid, nobodyGid);
    };
    auto modeAll = [](const std::string& path, mode_t mode) {
        for (const char* suffix : {"", "-wal", "-shm"}) chmod((path + suffix).c_str(), mode);
    };
    auto dropRoot = [&]() { return geteuid() != 0 || (setgid(nobodyGid) == 0 && setuid(nobodyUid) == 0); };
    const rlim_t unlimited = RLIM_INFINITY;

    struct Case {
        const char* name;
        int levelFound; // the saved level the store holds when the obstacle comes up
        bool crashedFirst; // the last run died, leaving its latest flush in the write-ahead log
        std::function<void(const std::string& dir, const std::string& path)> block; // as root
        std::function<bool()> becomeThePlayer; // in the child
        std::function<void(const std::string& dir, const std::string& path)> unblock; // in the child
    };
    const Case cases[] = {
        {"read-only file", 3, false, [&](const std::string&, const std::string& p) { chmod(p.c_str(), 0444); },
         dropRoot, [&](const std::string&, const std::string& p) { chmod(p.c_str(), 0644); }},
        {"read-only file and side files after a crash", 5, true,
         [&](const std::string&, const std::string& p) { modeAll(p, 0444); }, dropRoot,
         [&](const std::string&, const std::string& p) { modeAll(p, 0644); }},
        {"read-only folder", 3, false, [&](const std::string& d, const std::string&) { chmod(d.c_str(), 0555); },
         dropRoot, [&](const std::string& d, const std::string&) { chmod(d.c_str(), 0755); }},
        {"full disk", 3, false, [](const std::string&, const std::string&) {},
         [&]() {
             signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails instead of ending the process
             rlimit limit{0, unlimited};
             return setrlimit(RLIMIT_FSIZE, &limit) == 0;
         },
         [&](const std::string&, const std::string&) {
             rlimit limit{unlimited, unlimited};
             setrlimit(RLIMIT_FSIZE, &limit);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string folder = dir.path().string();
        const std::string path = dir.file("preferences.sqlite3");
        {
            Preferences prefs(path);
            prefs.setString("deviceUniqueId", "0123456789abcdef0123456789abcdef");
            prefs.setInt("levelIndex", 3);
        }
        if (c.crashedFirst) {
            inChild([&](std::ostream&) {
                auto* prefs = new Preferences(path); // never destroyed, as in a crash
                prefs->setInt("levelIndex", 5);
                prefs->flush();
            });
            ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
        }
        chownAll(dir.path());
        c.block(folder, path);

        auto report = inChild([&](std::ostream& out) {
            if (!c.becomeThePlayer()) {
                out << "error=cannot become the player\n";
                return;
            }
            LogCapture log;
            Preferences prefs(path);
            out << "persistent=" << prefs.persistent() << "\nreadOnly=" << prefs.readOnly() << "\n";
            out << "deviceUniqueId=" << prefs.getString("deviceUniqueId") << "\n";
            out << "levelFound=" << prefs.getInt("levelIndex") << "\n";
            prefs.setInt("levelIndex", 8);
            int failed = 0;
            for (int frame = 0; frame < 300; ++frame) {
                if (!prefs.flush()) ++failed;
                prefs.update(FRAME_SECONDS);
            }
            out << "failedFlushes=" << failed << "\nlevelInPlay=" << prefs.getInt("levelIndex") << "\n";
            out << "problemsLogged=" << log.records().size() << "\n";

            c.unblock(folder, path);
            for (int frame = 0; frame < 60 * 60; ++frame) prefs.update(FRAME_SECONDS);
            out << "readOnlyAfter=" << prefs.readOnly() << "\n";
            out << "savedAgainLogged=" << log.contains(LogLevel::Information, "saved again") << "\n";
            // The child ends without destroying the store, so only the retry can have saved.
        });
        ASSERT_EQ(report.count("error"), 0u) << report["error"];
        EXPECT_EQ(report["persistent"], "1");
        EXPECT_EQ(report["readOnly"], "1");
        EXPECT_EQ(report["deviceUniqueId"], "0123456789abcdef0123456789abcdef");
        EXPECT_EQ(report["levelFound"], std::to_string(c.levelFound));
        EXPECT_EQ(report["failedFlushes"], "300");
        EXPECT_EQ(report["levelInPlay"], "8");
        EXPECT_EQ(report["problemsLogged"], "1") << "one warning at opening, nothing per save";
        EXPECT_EQ(report["readOnlyAfter"], "0");
        EXPECT_EQ(report["savedAgainLogged"], "1");

        chmod(folder.c_str(), 0700);
        EXPECT_TRUE(filesStartingWith(dir.path(), "preferences.sqlite3.corrupt").empty());
        Preferences reopened(path);
        EXPECT_EQ(reopened.getString("deviceUniqueId"), "0123456789abcdef0123456789abcdef");
        EXPECT_EQ(reopened.getInt("levelIndex"), 8);
    }
}

// Another process holding the write lock (a second copy of the game) costs a frame nothing: each
// save fails at once with its changes kept, the failure is logged once, and the store saves by
// itself after the lock clears. The sleep seam counts every wait for the lock, and a wall-clock
// bound far above the expected time catches a store that waits without it.
TEST(Preferences, LockedStoreNeverHoldsUpAFrame) {
    TempDir dir;
    std::string path = dir.file("preferences.sqlite3");
    {
        Preferences prefs(path);
        prefs.setInt("levelIndex", 3);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    int waits = 0;
    Preferences::Options options;
    options.sleep = [&](int) { ++waits; };
    LogCapture log;
    {
        Preferences prefs(path, options);
        EXPECT_TRUE(prefs.persistent());
        EXPECT_EQ(prefs.getInt("levelIndex"), 3);

        // Waiting out a 2 s busy time-out on every save, these frames would take ten minutes.
        const auto hang = std::chrono::seconds(30);
        auto start = std::chrono::steady_clock::now();
        int failed = 0;
        for (int frame = 0; frame < 300 && std::chrono::steady_clock::now() - start < hang; ++frame) {
            prefs.setInt("frame", frame);
            if (!prefs.flush()) ++failed;
            prefs.update(FRAME_SECONDS);
        }
        ASSERT_EQ(failed, 300) << "the saves waited for the lock";
        EXPECT_EQ(waits, 0);
        EXPECT_EQ(prefs.getInt("frame"), 299);
        EXPECT_EQ(countContaining(log, "could not be saved"), 1);
        EXPECT_TRUE(log.contains(LogLevel::Error, "locked"));
        EXPECT_EQ(storedInt(other, "frame"), -1);

        ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        for (int frame = 0; frame < 60 * 60; ++frame) prefs.update(FRAME_SECONDS);
        EXPECT_EQ(storedInt(other, "frame"), 299);
        EXPECT_TRUE(log.contains(LogLevel::Information, "saved again"));
        EXPECT_EQ(waits, 0);
    }
    sqlite3_close(other);
}

// Closing is the one flush that may wait for a lock, and only up to its bound.
TEST(Preferences, ClosingWaitsABoundedTimeForALock) {
    struct Case {
        const char* name;
        int releaseAtWait; // the wait during which the other process lets go; 0 for never
        int expectedLevel;
    };
    const Case cases[] = {{"lock clears while closing", 5, 4}, {"lock outlasts the wait", 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string path = dir.file("preferences.sqlite3");
        {
            Preferences prefs(path);
            prefs.setInt("levelIndex", 3);
        }
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

        int waits = 0;
        int waitedMs = 0;
        Preferences::Options options;
        options.closingWaitMs = 2000;
        options.sleep = [&](int ms) {
            ++waits;
            waitedMs += ms;
            if (waits == c.releaseAtWait) sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        };
        LogCapture log;
        {
            Preferences prefs(path, options);
            prefs.setInt("levelIndex", 4);
            EXPECT_FALSE(prefs.flush());
            EXPECT_EQ(waits, 0);
        }
        if (c.releaseAtWait) {
            EXPECT_EQ(waits, c.releaseAtWait);
            EXPECT_FALSE(log.containsText("lost"));
        } else {
            EXPECT_EQ(waitedMs, options.closingWaitMs);
            EXPECT_TRUE(log.contains(LogLevel::Error, "lost"));
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_close(other);
        Preferences reopened(path);
        EXPECT_EQ(reopened.getInt("levelIndex"), c.expectedLevel);
    }
}
