#include "engine/Preferences.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// Stored in the kind column, so that a float 1.0 and an integer 1 stay apart whatever SQLite's
// type conversions would make of them.
enum Kind { KIND_INT = 0, KIND_FLOAT = 1, KIND_TEXT = 2 };

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value)";

// Another process holding the file (a second copy of the game) waits this long before giving up.
constexpr int BUSY_TIMEOUT_MS = 2000;

Preferences::Failure failureOf(sqlite3* db, int code) {
    std::string text = sqlite3_errstr(code);
    if (db) {
        const char* detail = sqlite3_errmsg(db);
        if (detail && text != detail) text += std::string(": ") + detail;
    }
    return {code, text};
}

bool exec(sqlite3* db, const char* sql, Preferences::Failure& failure) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    failure = failureOf(db, rc);
    return false;
}

// One row of text from a pragma that answers with a row (journal_mode, quick_check).
bool pragmaText(sqlite3* db, const char* sql, std::string& answer, Preferences::Failure& failure) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            answer = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            answer.clear();
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) failure = failureOf(db, rc);
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK;
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

} // namespace

Preferences::Preferences(std::string path) : path_(std::move(path)) {
    if (path_.empty()) {
        Log::error("Preferences have no file; they are kept in memory for this run");
        return;
    }
    Failure failure;
    if (openFile(failure)) return;

    namespace fs = std::filesystem;
    std::error_code ec;
    // Only a regular file is worth keeping and replacing; a directory or device in the way, or
    // a store locked by another process, must be left as it is.
    bool replaceable = fs::is_regular_file(path_, ec) && failure.code != SQLITE_BUSY && failure.code != SQLITE_LOCKED;
    if (replaceable) {
        std::string keptAs = moveAside();
        if (!keptAs.empty()) {
            Log::warning("Preferences store " + path_ + " could not be opened (" + failure.text + "); kept as " +
                         keptAs + " and started afresh");
            if (openFile(failure)) return;
        }
    }
    Log::error("Preferences store " + path_ + " cannot be created (" + failure.text +
               "); preferences are kept in memory for this run");
}

Preferences::~Preferences() {
    flush();
    closeFile();
}

bool Preferences::openFile(Failure& failure) {
    closeFile();
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);

    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        failure = failureOf(db_, rc);
        closeFile();
        return false;
    }
    sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
    std::string answer;
    // Checked and read before anything is written, so that a file which turns out unusable is
    // kept aside exactly as it was found. quick_check reads every page, which finds a damaged
    // file before its first write would.
    bool ok = pragmaText(db_, "PRAGMA quick_check(1)", answer, failure);
    if (ok && answer != "ok") {
        for (char& c : answer)
            if (c == '\n') c = ' ';
        failure = {SQLITE_CORRUPT, "integrity check: " + answer};
        ok = false;
    }
    ok = ok && exec(db_, SCHEMA, failure) && loadAll(failure) &&
         pragmaText(db_, "PRAGMA journal_mode=WAL", answer, failure) &&
         exec(db_, "PRAGMA synchronous=FULL", failure);
    if (ok) {
        const char* upsertSql = "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
        rc = sqlite3_prepare_v3(db_, upsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v3(db_, "DELETE FROM preferences WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                    &erase_, nullptr);
        if (rc != SQLITE_OK) {
            failure = failureOf(db_, rc);
            ok = false;
        }
    }
    if (!ok) {
        closeFile();
        values_.clear();
    }
    return ok;
}

bool Preferences::loadAll(Failure& failure) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM preferences", -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(stmt, 0);
        if (!key) continue;
        std::string name(reinterpret_cast<const char*>(key), sqlite3_column_bytes(stmt, 0));
        switch (sqlite3_column_int(stmt, 1)) {
        case KIND_INT: values_[name] = static_cast<int>(sqlite3_column_int64(stmt, 2)); break;
        case KIND_FLOAT: values_[name] = static_cast<float>(sqlite3_column_double(stmt, 2)); break;
        case KIND_TEXT: {
            const unsigned char* text = sqlite3_column_text(stmt, 2);
            values_[name] = std::string(text ? reinterpret_cast<const char*>(text) : "",
                                        sqlite3_column_bytes(stmt, 2));
            break;
        }
        default: break; // a kind this version does not know is left out, and left in the file
        }
        rc = SQLITE_OK;
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    if (rc != SQLITE_OK) failure = failureOf(db_, rc);
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK;
}

void Preferences::closeFile() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Renames the file and its journal side files; returns the new name, or empty when it could not.
std::string Preferences::moveAside() {
    namespace fs = std::filesystem;
    std::string base = path_ + ".corrupt-" + timeStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) && n < 100; ++n) target = base + "-" + std::to_string(n);
    fs::rename(path_, target, ec);
    if (ec) return {};
    // The write-ahead log of the old file must not be replayed into the fresh one; kept beside the
    // renamed copy it is the log SQLite would pick up when that copy is opened.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!fs::exists(path_ + suffix, ec)) continue;
        fs::rename(path_ + suffix, target + suffix, ec);
        if (ec) fs::remove(path_ + suffix, ec);
    }
    return target;
}

template <typename T>
const T* Preferences::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
    const int* v = find<int>(key);
    return v ? *v : defaultValue;
}

float Preferences::getFloat(std::string_view key, float defaultValue) const {
    const float* v = find<float>(key);
    return v ? *v : defaultValue;
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void Preferences::put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
    markDirty(key);
}

void Preferences::markDirty(std::string_view key) {
    if (!dirty_.contains(key)) dirty_.emplace(key);
}

void Preferences::setInt(std::string_view key, int value) { put(key, value); }
void Preferences::setFloat(std::string_view key, float value) { put(key, value); }
void Preferences::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    markDirty(key);
}

void Preferences::deleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

bool Preferences::flush() {
    if (!db_) {
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    if (dirty_.empty() && !clearAll_) return true;

    Failure failure;
    bool ok = exec(db_, "BEGIN IMMEDIATE", failure);
    if (ok && clearAll_) ok = exec(db_, "DELETE FROM preferences", failure);
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        auto found = values_.find(key);
        sqlite3_stmt* stmt = found == values_.end() ? erase_ : upsert_;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (found != values_.end()) {
            const Value& value = found->second;
            if (const int* i = std::get_if<int>(&value)) {
                sqlite3_bind_int(stmt, 2, KIND_INT);
                sqlite3_bind_int64(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                sqlite3_bind_int(stmt, 2, KIND_FLOAT);
                sqlite3_bind_double(stmt, 3, *f);
            } else {
                const std::string& s = std::get<std::string>(value);
                sqlite3_bind_int(stmt, 2, KIND_TEXT);
                sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) {
            failure = failureOf(db_, rc);
            ok = false;
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (ok) ok = exec(db_, "COMMIT", failure);
    if (!ok) {
        Failure ignored;
        exec(db_, "ROLLBACK", ignored);
        Log::error("Preferences store " + path_ + " could not be saved (" + failure.text + ")");
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    return true;
}

} // namespace engine
