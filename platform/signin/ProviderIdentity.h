#pragma once

#include <string>

namespace platform {

// Who a provider signed in, and the token the authentication service accepts as the credential
// (the social network's access token, the games platform's server authorisation code).
struct ProviderIdentity {
    std::string userId;
    std::string displayName;
    std::string email;
    std::string token;
};

// What a provider's callback answers.
struct ProviderSignInResult {
    bool success = false;
    ProviderIdentity identity;
    // Why it failed; empty on success.
    std::string message;
};

} // namespace platform
