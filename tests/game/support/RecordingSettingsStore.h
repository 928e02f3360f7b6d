#pragma once

#include "platform/settings/MemorySettingsStore.h"

#include <string>
#include <utility>
#include <vector>

namespace varmo::test {

// An in-memory settings store that also keeps every integer written to one key, in order: the trail of a
// setting that code overwrites as it goes (the resume point of a chapter walk).
class RecordingSettingsStore : public platform::MemorySettingsStore {
public:
    explicit RecordingSettingsStore(std::string recordedKey) : _recordedKey(std::move(recordedKey)) {}

    void SetInt(std::string_view key, int value) override {
        if (key == _recordedKey) {
            written.push_back(value);
        }
        platform::MemorySettingsStore::SetInt(key, value);
    }

    std::vector<int> written;

private:
    std::string _recordedKey;
};

} // namespace varmo::test
