// The key-value preferences store: integers, floats and texts by key, kept in an SQLite file.
#pragma once

#include <cstdint>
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
/// setter replaces the value and its type. Reads and writes work on an in-memory copy; flush()
/// writes the changes since the last flush in one durable transaction (WAL journal, synchronous
/// FULL), so a crash or power loss leaves the store exactly as of the last completed flush.
/// Destroying the store flushes it.
///
/// Opening never fails: a file that is not a usable store is renamed aside with a time stamp
/// ("<file>.corrupt-YYYYMMDD-HHMMSS") and a fresh one is made; when no file can be made at all
/// (unwritable directory, empty path) the store lives in memory for the run and flush() does nothing.
class Preferences {
public:
    explicit Preferences(std::string path);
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

    /// Commits every change since the last flush; false (with a logged error) when the commit
    /// failed, in which case the changes stay pending and the next flush tries again.
    bool flush();

    /// False when the store could not get a file and works in memory only.
    bool persistent() const { return db_ != nullptr; }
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
    bool loadAll(Failure& failure);
    void closeFile();
    std::string moveAside();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;

    KeyMap<Value> values_;
    std::unordered_set<std::string, StringHash, std::equal_to<>> dirty_;
    bool clearAll_ = false;
};

} // namespace engine
