#pragma once

#include "platform/device/CredentialStore.h"

#include <filesystem>
#include <map>
#include <mutex>

namespace platform {

// The credential store as one JSON file in the user data folder that only the user can read (mode 0600).
// Every change writes a new file created with that mode, syncs it and renames it over the old one, so the
// file is never readable by others, not even for a moment, and a crash leaves the old or the new secrets,
// never a mix.
class FileCredentialStore : public CredentialStore {
public:
    // Secrets are short; a larger file is not one this store wrote.
    static constexpr std::size_t MaxFileBytes = 64 * 1024;

    // Reads the file when it exists; throws StorageException when it is not a regular file, cannot be read
    // or parsed, or holds a secret that is not a text.
    explicit FileCredentialStore(std::filesystem::path file);

    std::optional<std::string> Get(std::string_view key) const override;
    void Set(std::string_view key, std::string_view secret) override;
    void Remove(std::string_view key) override;

private:
    void Load();
    void Persist() const;

    std::filesystem::path _file;
    mutable std::mutex _mutex;
    std::map<std::string, std::string, std::less<>> _secrets;
};

} // namespace platform
