#pragma once

#include "platform/accounts/SignedInUserSource.h"

namespace platform::testing {

// Acts as whichever user a test names, for the realtime database's access rules.
class TestSignedInUser : public SignedInUserSource {
public:
    explicit TestSignedInUser(std::optional<std::string> userId = std::nullopt)
        : _userId(std::move(userId)) {}

    std::optional<std::string> SignedInUserId() const override { return _userId; }
    void SignIn(std::string userId) { _userId = std::move(userId); }
    void SignOut() { _userId.reset(); }

private:
    std::optional<std::string> _userId;
};

} // namespace platform::testing
