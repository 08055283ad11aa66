// Shared pieces of the progress tests: a real preferences store in a temporary folder installed
// as the game's store, a fresh save table, and a second connection that reads what reached the
// file.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/AchievementGroups.h"
#include "data/LevelLoadingInfoCache.h"
#include "engine/Preferences.h"
#include "progress/UserSaveData.h"
#include "support/TempDir.h"

namespace progress_test {

/// The game's store on a file of its own; the save table empty and not yet loaded.
class StoreFixture {
public:
    StoreFixture() : path_(dir_.file("preferences.sqlite3")) {
        plonk::UserSaveData::resetToInitialValues();
        plonk::AchievementGroups::forget();
        open();
    }
    ~StoreFixture() {
        plonk::LevelLoadingInfoCache::setPreferences(nullptr);
        store_.reset();
        plonk::UserSaveData::resetToInitialValues();
        plonk::AchievementGroups::forget();
    }
    StoreFixture(const StoreFixture&) = delete;
    StoreFixture& operator=(const StoreFixture&) = delete;

    engine::Preferences& store() { return *store_; }
    const std::string& path() const { return path_; }

    /// Closes the store (flushing it, as the application does when it ends) and opens the file
    /// again, as the next start would; the save table is emptied as in a new process.
    void restart() {
        plonk::LevelLoadingInfoCache::setPreferences(nullptr);
        store_.reset();
        plonk::UserSaveData::resetToInitialValues();
        open();
    }

    /// What the file holds under a key, read by a connection of the test's own; none when absent.
    std::optional<std::string> storedText(const std::string& key) const {
        auto rows = query("SELECT value FROM preferences WHERE key = ?1", key);
        if (rows.empty()) return std::nullopt;
        return rows.front().second;
    }
    /// Keys (and their values as text) starting with the prefix, in key order.
    std::vector<std::pair<std::string, std::string>> storedWithPrefix(const std::string& prefix) const {
        return query("SELECT key, value FROM preferences WHERE substr(key, 1, length(?1)) = ?1 ORDER BY key", prefix);
    }

private:
    void open() {
        store_ = std::make_unique<engine::Preferences>(path_);
        plonk::LevelLoadingInfoCache::setPreferences(store_.get());
    }

    std::vector<std::pair<std::string, std::string>> query(const char* sql, const std::string& argument) const {
        std::vector<std::pair<std::string, std::string>> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return rows;
        }
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, argument.c_str(), -1, SQLITE_TRANSIENT);
            bool twoColumns = sqlite3_column_count(stmt) == 2;
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                auto text = [stmt](int column) {
                    const unsigned char* t = sqlite3_column_text(stmt, column);
                    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
                             : std::string();
                };
                if (twoColumns) rows.emplace_back(text(0), text(1));
                else rows.emplace_back(std::string(), text(0));
            }
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return rows;
    }

    testing_support::TempDir dir_;
    std::string path_;
    std::unique_ptr<engine::Preferences> store_;
};

} // namespace progress_test
