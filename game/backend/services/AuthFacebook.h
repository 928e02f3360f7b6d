#pragma once

#include "game/backend/services/AuthMethod.h"
#include "platform/signin/ProviderSignIn.h"

#include <optional>
#include <string_view>

namespace varmo {

// Signing in with a social-network account: the social network's login gives an access token, which the
// authentication service takes as the credential of the reader's account there.
class AuthFacebook : public AuthMethod {
public:
    static constexpr std::string_view CredentialType = "Facebook";

    // The social network's sign-in must outlive the method.
    AuthFacebook(platform::AccountService& authPlayer, ErrorService& errService,
                 platform::ProviderSignIn& socialNetwork);

    // Logs in to the social network and signs its account in; false when either fails or is cancelled.
    engine::Task<bool> LoginAsync() override;
    // Takes the signed-in user, or signs in with a fresh social-network login.
    engine::Task<> LoginSilentAsync() override;
    bool IsAuthorized() const override { return true; }
    AuthProvider GetAuthTypeEnum() const override { return AuthProvider::Facebook; }

private:
    // The credential of the reader's social-network login; none when the login fails, is cancelled or gets
    // no answer within the sign-in's time-out.
    engine::Task<std::optional<platform::AccountCredential>> GetCredential();

    platform::ProviderSignIn& _socialNetwork;
};

} // namespace varmo
