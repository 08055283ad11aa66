// The key-value preferences store: integers, floats and texts by key, kept in an SQLite file.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Device-local settings and small records (volumes, language, the save text, dates).
///
/// Every key holds one value of one type. Reads with another type's getter return the caller's
/// default, as if the key were absent (getInt on a key holding 0.5f gives the default, not 0); a
/// setter replaces the value and its type. Reads and writes work on an in-memory copy, which is
/// always what the game reads; flush() writes the changes since the last successful flush in one
/// durable transaction (WAL journal, synchronous FULL), so a crash or power loss leaves the store
/// exactly as of the last completed flush.
///
/// A flush never waits. When the file is locked by another process (a second copy of the game),
/// cannot be written or the disk is full, flush() returns false at once and the changes stay
/// pending; the failure is logged once per kind until a save gets through, and update() tries
/// again after a back-off. Destroying the store flushes it, and only that last flush may wait for
/// another process's lock, for at most Options::closingWaitMs.
///
/// Opening never fails, and only damage puts a file aside:
/// - a file that SQLite reports as not a database, or that fails its integrity check, is renamed
///   aside with a time stamp ("<file>.corrupt-YYYYMMDD-HHMMSS") and a fresh one is made;
/// - a healthy file that cannot be written (read-only file or folder, full disk) is read, the game
///   plays on with its values and the store keeps trying to save as above;
/// - with no usable file at all (none can be made, a directory or another program's database in
///   the way, an empty path) the store lives in memory for the run and flush() does nothing.
class Preferences {
public:
    /// How a store behaves around locks; the defaults are the game's.
    struct Options {
        /// How long the flush made when the store is destroyed may wait for another process to
        /// release the file, in milliseconds. Flushes during play never wait.
        int closingWaitMs = 2000;
        /// Sleeps for the given milliseconds between attempts while that flush waits; empty means
        /// the thread sleeps. Tests replace it to count the waits and to release a lock part-way.
        std::function<void(int milliseconds)> sleep;
    };

    explicit Preferences(std::string path);
    Preferences(std::string path, Options options);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    /// True when the key holds a value of any type.
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    /// Commits every pending change without waiting for a lock. False when the commit did not
    /// happen (the file is locked, unwritable or the disk is full): the changes stay pending, and
    /// update() or the next flush tries again.
    bool flush();

    /// Called by the app once a frame with the unscaled frame time in seconds: retries a failed
    /// flush once its back-off has passed (1 s after the first failure, doubling up to 30 s).
    void update(float unscaledDeltaSeconds);

    /// False when the store could not get a file and works in memory only.
    bool persistent() const { return hasFile_; }
    /// True while the file has only been read: changes are kept in memory until a save gets through.
    bool readOnly() const { return hasFile_ && db_ == nullptr; }
    const std::string& path() const { return path_; }

    /// Why a file operation failed: the SQLite result code and its text.
    struct Failure {
        int code = 0;
        std::string text;
    };

private:
    using Value = std::variant<int, float, std::string>;

    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <typename T>
    using KeyMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

    template <typename T>
    const T* find(std::string_view key) const;
    void put(std::string_view key, Value value);
    void markDirty(std::string_view key);

    bool openFile(Failure& failure);
    bool openReadOnly(Failure& failure);
    bool connect(Failure& failure);
    bool reconnect(Failure& failure);
    bool prepareForWriting(Failure& failure);
    bool loadAll(sqlite3* db, Failure& failure);
    bool write(Failure& failure);
    void saveFailed(const Failure& failure);
    void closeFile();
    std::string moveAside();
    static int onBusy(void* store, int attempts);

    std::string path_;
    Options options_;
    bool hasFile_ = false;
    /// The connection that writes; none while the file has only been read or there is no file.
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;

    KeyMap<Value> values_;
    std::unordered_set<std::string, StringHash, std::equal_to<>> dirty_;
    bool clearAll_ = false;

    /// Milliseconds the busy handler may still sleep for a lock: zero except in the closing flush.
    int waitLeftMs_ = 0;
    /// Seconds until update() retries a failed flush; negative when no retry is due.
    float retryInSeconds_ = -1.0f;
    /// The delay set by the latest failed flush, in seconds; zero after a successful one.
    float backOffSeconds_ = 0.0f;
    /// Primary SQLite result codes of the save failures logged since the last successful save.
    std::set<int> reportedFailures_;
};

} // namespace engine
