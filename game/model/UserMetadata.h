#pragma once

#include <optional>
#include <string>

namespace varmo {

// Who is signed in, as the profile screen shows it.
struct UserMetadata {
    // The display name.
    std::string Name;
    std::string Email;
    // The user id.
    std::string Id;
    // The web address of the profile picture; none when the account has no picture.
    std::optional<std::string> PhotoUrl;
};

} // namespace varmo
