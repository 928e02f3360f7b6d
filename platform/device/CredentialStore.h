#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The device's secure store of secrets by key (the device account's password, the accounts session).
// Secrets are never logged. Thread-safe.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    // Stores the secret durably before returning.
    virtual void Set(std::string_view key, std::string_view secret) = 0;
    virtual void Remove(std::string_view key) = 0;
};

} // namespace platform
