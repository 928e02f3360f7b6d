#pragma once

#include "game/backend/services/AuthMethod.h"
#include "platform/signin/ProviderSignIn.h"

#include <string_view>

namespace varmo {

// Signing in with a games-platform account: the games platform's sign-in gives a server authorisation code,
// which the authentication service takes as the credential of the reader's account there.
class AuthGoogle : public AuthMethod {
public:
    static constexpr std::string_view CredentialType = "Google";

    // The games platform's sign-in must outlive the method.
    AuthGoogle(platform::AccountService& authPlayer, ErrorService& errService,
               platform::ProviderSignIn& gamesPlatform);

    engine::Task<bool> LoginAsync() override;
    // Always asks the games platform (silently), even when a user is signed in already.
    engine::Task<> LoginSilentAsync() override;
    bool IsAuthorized() const override { return true; }
    AuthProvider GetAuthTypeEnum() const override { return AuthProvider::Google; }

    // Signs in to the games platform, silently or asking the reader, then signs its account in; false when
    // either fails or the games platform gives no answer within the sign-in's time-out.
    engine::Task<bool> GoogleAuth(bool silent);

private:
    platform::ProviderSignIn& _gamesPlatform;
};

} // namespace varmo
