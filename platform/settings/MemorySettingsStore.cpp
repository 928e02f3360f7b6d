/*
 * Keeps settings in one ordered map whose variant values carry their kind. The typed getters go
 * through Find and the typed setters through Set, so the rule on kinds lives in those two.
 */
#include "platform/settings/MemorySettingsStore.h"

namespace platform {

// Gives null both for a missing key and for a value of another kind, so the getters fall back to
// the default in either case. The pointer refers into the map and must not outlive a change to
// that entry.
template <typename Kind> const Kind* MemorySettingsStore::Find(std::string_view key) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return nullptr;
    }
    return std::get_if<Kind>(&found->second);
}

int MemorySettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

float MemorySettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void MemorySettingsStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void MemorySettingsStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// Ignores the kind: after SetInt, HasKey is true although GetString still returns its default.
bool MemorySettingsStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

// Deleting a missing key does nothing.
void MemorySettingsStore::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    if (found != _values.end()) {
        _values.erase(found);
    }
}

void MemorySettingsStore::DeleteAll() {
    _values.clear();
}

// Overwriting replaces the kind along with the value: SetFloat on a key that held an int makes
// GetInt return its default from then on.
void MemorySettingsStore::Set(std::string_view key, Value value) {
    const auto found = _values.find(key);
    if (found != _values.end()) {
        found->second = std::move(value);
    } else {
        // Lookups work on the view itself; a std::string key is built only for a new entry, which
        // must own its text.
        _values.emplace(std::string(key), std::move(value));
    }
}

} // namespace platform
