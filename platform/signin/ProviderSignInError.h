#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A provider sign-in that failed, was not configured, or did not answer in time.
class ProviderSignInError : public std::runtime_error {
public:
    explicit ProviderSignInError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace platform
