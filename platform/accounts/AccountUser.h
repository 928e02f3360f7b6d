#pragma once

#include <chrono>
#include <string>

namespace platform {

// The signed-in user as the accounts service describes it to the game.
struct AccountUser {
    std::string id;
    // Empty for an account made from a provider credential.
    std::string email;
    std::string displayName;
    // The web address of the user's photo; empty when there is none.
    std::string photoAddress;
    std::chrono::system_clock::time_point creationTime;
    std::chrono::system_clock::time_point lastSignInTime;
};

} // namespace platform
