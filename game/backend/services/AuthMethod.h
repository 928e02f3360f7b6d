#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/async/Task.h"
#include "game/model/AuthProvider.h"
#include "platform/accounts/AccountCredential.h"
#include "platform/accounts/AccountService.h"
#include "platform/accounts/AccountUser.h"

#include <optional>
#include <string>

namespace varmo {

class ErrorService;

// One way of signing in to the authentication service: the device account or an account of a provider.
// Each method turns its provider's answer into a signed-in user, keeps that user and reports its own
// failures, so the sign-in service can use the four methods alike and index them by AuthProvider.
class AuthMethod : public engine::AsyncOwner {
public:
    AuthMethod(platform::AccountService& authPlayer, ErrorService& errService);

    // Signs in, asking the reader where the provider needs it; true once a user is signed in.
    virtual engine::Task<bool> LoginAsync() = 0;
    // Signs in without asking the reader where possible; a failure is reported and leaves no new user.
    virtual engine::Task<> LoginSilentAsync() = 0;
    // True for a provider account, false for the device account.
    virtual bool IsAuthorized() const = 0;
    virtual AuthProvider GetAuthTypeEnum() const = 0;

    // Signs in with the credential; a silent sign-in also stores credentialType as the linked provider
    // ("linked"), while a first one leaves that to the sign-in service. A missing or refused credential is
    // reported (SilentSignInError when silent, AuthorizeError otherwise) and gives false.
    engine::Task<bool> SignInWithCredentialAsync(std::optional<platform::AccountCredential> credential,
                                                 std::string credentialType, bool silent);
    // Takes the client's signed-in user, when there is one, as this method's user.
    bool SetCurrentUserIfExists();
    // The user this method signed in; none until then.
    const std::optional<platform::AccountUser>& GetUser() const { return _user; }

protected:
    void SetUser(platform::AccountUser user) { _user = std::move(user); }

    platform::AccountService& authPlayer;
    ErrorService& errService;

private:
    std::optional<platform::AccountUser> _user;
};

} // namespace varmo
