#pragma once

#include "game/backend/services/AuthMethod.h"

namespace varmo {

// The platform's own sign-in. This platform offers none, so the method signs nobody in; it keeps its place
// in the method list so that a stored "linked" value of "Apple" still names a method.
class AuthApple : public AuthMethod {
public:
    AuthApple(platform::AccountService& authPlayer, ErrorService& errService);

    // Always false. A user the method took earlier gets its display name written back to its profile, as
    // after a platform sign-in; a failed update is reported (DisplayNameError).
    engine::Task<bool> LoginAsync() override;
    // Takes the signed-in user, if any; there is no platform sign-in to fall back on.
    engine::Task<> LoginSilentAsync() override;
    bool IsAuthorized() const override { return true; }
    AuthProvider GetAuthTypeEnum() const override { return AuthProvider::Apple; }
};

} // namespace varmo
