#pragma once

#include <string>
#include <string_view>

namespace platform {

// The device's key-value settings store: integers, floats and texts by key, as a phone offers them.
// Reading a key as the wrong kind returns the default, never a conversion of the stored value.
// Main thread only.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Makes every write so far durable; writes are already durable where the implementation writes through.
    virtual void Save() = 0;
};

} // namespace platform
