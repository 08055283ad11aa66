#include "engine/Preferences.h"

#include "engine/Log.h"

#include <sqlite3.h>

#ifdef __EMSCRIPTEN__
#include "engine/web/WebPlatform.h"
#endif

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>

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

// While the closing flush waits for a lock, it tries again this often (milliseconds).
constexpr int CLOSING_WAIT_STEP_MS = 10;

// Back-off of the retries after a failed flush, in seconds of unscaled frame time.
constexpr float FIRST_RETRY_SECONDS = 1.0f;
constexpr float LAST_RETRY_SECONDS = 30.0f;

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

// The damage that lets a file be kept aside and replaced. Anything else (locks, permissions, a full
// disk, I/O errors) says nothing about the file's contents, which must then be left as they are.
bool isDamage(const Preferences::Failure& failure) {
    int primary = failure.code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// quick_check reads every page, so damage shows here, at opening, rather than in the middle of a save.
bool checkIntegrity(sqlite3* db, Preferences::Failure& failure) {
    std::string answer;
    if (!pragmaText(db, "PRAGMA quick_check(1)", answer, failure)) return false;
    if (answer == "ok") return true;
    for (char& c : answer)
        if (c == '\n') c = ' ';
    failure = {SQLITE_CORRUPT, "integrity check: " + answer};
    return false;
}

// An SQLite URI naming the file, so that query parameters can follow it.
std::string fileUri(const std::string& path) {
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(path, ec).string();
    if (ec) absolute = path;
    std::string uri = "file://";
    static const char* HEX = "0123456789ABCDEF";
    for (unsigned char c : absolute) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 15];
        }
    }
    return uri;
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

Preferences::Preferences(std::string path) : Preferences(std::move(path), Options{}) {}

Preferences::Preferences(std::string path, Options options) : path_(std::move(path)), options_(std::move(options)) {
    if (!options_.sleep)
        options_.sleep = [](int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); };
    if (path_.empty()) {
        Log::error("Preferences have no file; they are kept in memory for this run");
        return;
    }
    Failure failure;
    if (openFile(failure)) {
        hasFile_ = true;
        return;
    }
    if (!isDamage(failure)) {
        Failure readFailure;
        if (openReadOnly(readFailure)) {
            hasFile_ = true;
            // The first save would fail the same way; saying so once is enough.
            reportedFailures_.insert(failure.code & 0xff);
            Log::warning("Preferences store " + path_ + " cannot be written (" + failure.text +
                         "); play goes on with its values, and saving is retried");
            return;
        }
        if (isDamage(readFailure)) failure = readFailure;
    }

    namespace fs = std::filesystem;
    std::error_code ec;
    // Only a regular file is worth keeping and replacing; a directory or device in the way must be
    // left as it is.
    if (isDamage(failure) && fs::is_regular_file(path_, ec)) {
        std::string keptAs = moveAside();
        if (!keptAs.empty()) {
            Log::warning("Preferences store " + path_ + " could not be opened (" + failure.text + "); kept as " +
                         keptAs + " and started afresh");
            if (openFile(failure)) {
                hasFile_ = true;
                return;
            }
        }
    }
    Log::error("Preferences store " + path_ + " cannot be used (" + failure.text +
               "); preferences are kept in memory for this run");
}

Preferences::~Preferences() {
    // The last chance to save: worth waiting a moment for another copy of the game to finish.
    waitLeftMs_ = std::max(0, options_.closingWaitMs);
    if (!flush()) Log::error("Preferences store " + path_ + " was not saved on closing; the latest changes are lost");
    closeFile();
}

// Opens the file for writing and reads it, or fails leaving nothing open and nothing loaded.
// Checked and read before anything is written, so that a file which turns out damaged is kept
// aside exactly as it was found.
bool Preferences::openFile(Failure& failure) {
    closeFile();
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);

    bool ok = connect(failure) && checkIntegrity(db_, failure) && exec(db_, SCHEMA, failure) &&
              loadAll(db_, failure) && prepareForWriting(failure);
    if (!ok) {
        closeFile();
        values_.clear();
    }
    return ok;
}

// Reads a file that cannot be written. The write-ahead log holds the latest flushes until the last
// connection closes cleanly, which merges it into the main file and removes it. Without a log the
// main file holds everything and is read as immutable, so SQLite makes no side files: made by a
// reader they would take the store's read-only mode and stay behind, refusing saves even after the
// store is made writable again. A log is read through SQLite's shared memory; where that cannot be
// made either (no write access to the folder, a full disk) the main file alone is read, and the
// flushes still in the log are not seen.
bool Preferences::openReadOnly(Failure& failure) {
    std::error_code ec;
    bool hasLog = std::filesystem::exists(path_ + "-wal", ec);
    for (bool immutable : {false, true}) {
        if (!immutable && !hasLog) continue;
        std::string name = immutable ? fileUri(path_) + "?immutable=1" : path_;
        int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        bool ok = rc == SQLITE_OK;
        if (!ok) failure = failureOf(db, rc);
        ok = ok && checkIntegrity(db, failure) && loadAll(db, failure);
        sqlite3_close_v2(db);
        if (ok) return true;
        values_.clear();
        if (isDamage(failure)) return false;
    }
    return false;
}

// Opens the write connection. A file the process may not write opens as a read-only connection,
// which would only fail later, on the first write: that is refused here.
bool Preferences::connect(Failure& failure) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        failure = failureOf(db_, rc);
        closeFile();
        return false;
    }
    sqlite3_busy_handler(db_, &Preferences::onBusy, this);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        failure = {SQLITE_READONLY, "the file may only be read"};
        closeFile();
        return false;
    }
    return true;
}

// Gets write access back for a store that has only been read; its values are already in memory.
bool Preferences::reconnect(Failure& failure) {
    bool ok = connect(failure) && exec(db_, SCHEMA, failure) && prepareForWriting(failure);
    if (!ok) closeFile();
    return ok;
}

bool Preferences::prepareForWriting(Failure& failure) {
    std::string answer;
    if (!pragmaText(db_, "PRAGMA journal_mode=WAL", answer, failure) || !exec(db_, "PRAGMA synchronous=FULL", failure))
        return false;
    const char* upsertSql = "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
    int rc = sqlite3_prepare_v3(db_, upsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, "DELETE FROM preferences WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &erase_,
                                nullptr);
    if (rc != SQLITE_OK) {
        failure = failureOf(db_, rc);
        return false;
    }
    return true;
}

// Called by SQLite while another connection holds the lock it needs: a non-zero answer makes it
// try again. Zero at once during play, so that no frame waits.
int Preferences::onBusy(void* store, int /*attempts*/) {
    auto* self = static_cast<Preferences*>(store);
    if (self->waitLeftMs_ <= 0) return 0;
    int step = std::min(self->waitLeftMs_, CLOSING_WAIT_STEP_MS);
    self->waitLeftMs_ -= step;
    self->options_.sleep(step);
    return 1;
}

bool Preferences::loadAll(sqlite3* db, Failure& failure) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM preferences", -1, &stmt, nullptr);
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
    if (rc != SQLITE_OK) failure = failureOf(db, rc);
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
    if (!hasFile_) {
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    if (dirty_.empty() && !clearAll_) return true;

    Failure failure;
    if ((!db_ && !reconnect(failure)) || !write(failure)) {
        saveFailed(failure);
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
#ifdef __EMSCRIPTEN__
    // In the browser the file lives in memory until the page's storage has been written.
    web::persistStorage();
#endif
    if (!reportedFailures_.empty()) Log::info("Preferences store " + path_ + " is saved again");
    reportedFailures_.clear();
    retryInSeconds_ = -1.0f;
    backOffSeconds_ = 0.0f;
    return true;
}

void Preferences::update(float unscaledDeltaSeconds) {
    if (retryInSeconds_ < 0.0f) return;
    retryInSeconds_ -= unscaledDeltaSeconds;
    if (retryInSeconds_ > 0.0f) return;
    retryInSeconds_ = -1.0f;
    flush();
}

// One transaction with every pending change; on failure nothing of it reaches the file.
bool Preferences::write(Failure& failure) {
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
    if (!ok && !sqlite3_get_autocommit(db_)) {
        Failure ignored;
        exec(db_, "ROLLBACK", ignored);
    }
    return ok;
}

// A failed save is logged the first time it fails in its way (a lock, a read-only file, a full
// disk), not on every retry, and tried again later with a growing delay.
void Preferences::saveFailed(const Failure& failure) {
    if (reportedFailures_.insert(failure.code & 0xff).second)
        Log::error("Preferences store " + path_ + " could not be saved (" + failure.text +
                   "); the changes are kept and saving is retried");
    backOffSeconds_ = backOffSeconds_ <= 0.0f ? FIRST_RETRY_SECONDS : std::min(backOffSeconds_ * 2.0f, LAST_RETRY_SECONDS);
    retryInSeconds_ = backOffSeconds_;
}

} // namespace engine
