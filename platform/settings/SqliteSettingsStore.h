#pragma once

#include "platform/settings/MemorySettingsStore.h"
#include "platform/storage/SqliteConnection.h"

#include <filesystem>

namespace platform {

// The device settings store: one SQLite file in the user data folder, read into memory when it opens
// and written through on every change, so reads never touch the disk and a killed process keeps every
// value set before it died. Save() also pushes the values past a power cut. Main thread only.
class SqliteSettingsStore : public SettingsStore {
public:
    explicit SqliteSettingsStore(const std::filesystem::path& file);

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    void Save() override;

private:
    void Load();
    void Store(std::string_view key, const MemorySettingsStore::Value& value);
    // A failed disk write is logged and the value still changes in memory, so this run stays consistent.
    void WriteThrough(std::string_view what, const std::function<void()>& write);

    SqliteConnection _connection;
    SqliteStatement _upsert;
    SqliteStatement _delete;
    MemorySettingsStore _cache;
};

} // namespace platform
