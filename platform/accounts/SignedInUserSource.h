#pragma once

#include <optional>
#include <string>

namespace platform {

// Tells a service who is signed in, so that the realtime database can apply its access rules.
// The accounts service implements it; tests implement it to act as any user.
class SignedInUserSource {
public:
    virtual ~SignedInUserSource() = default;

    // The signed-in user's id; absent when nobody is signed in. Main thread only.
    virtual std::optional<std::string> SignedInUserId() const = 0;
};

} // namespace platform
