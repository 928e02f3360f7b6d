#pragma once

#include "platform/settings/SettingsStore.h"

#include <map>
#include <string>
#include <variant>

namespace platform {

// Settings kept in memory only: the test double of the device store, and the cache that
// SqliteSettingsStore reads from. Each key remembers the kind it was written as.
class MemorySettingsStore : public SettingsStore {
public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // Nothing to flush: memory is all there is.
    void Save() override {}

    // Stores a value of any kind; the SQLite store fills its cache with it when it opens.
    void Set(std::string_view key, Value value);

private:
    template <typename Kind> const Kind* Find(std::string_view key) const;

    std::map<std::string, Value, std::less<>> _values;
};

} // namespace platform
