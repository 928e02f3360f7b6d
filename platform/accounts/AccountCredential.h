#pragma once

#include <string>

namespace platform {

// Proof of who someone is, for signing in and re-authenticating: an e-mail with its password, or a
// provider's name with the token its sign-in returned. It holds secrets: never log one.
class AccountCredential {
public:
    enum class Kind { EmailPassword, Provider };

    static AccountCredential EmailPassword(std::string email, std::string password);
    // provider is the credential type the game names for the provider; token identifies the
    // provider's account, so the same token always reaches the same local account.
    static AccountCredential Provider(std::string provider, std::string token);

    Kind GetKind() const { return _kind; }
    // The e-mail, or the provider's name.
    const std::string& Identity() const { return _identity; }
    // The password, or the provider's token.
    const std::string& Secret() const { return _secret; }

private:
    AccountCredential(Kind kind, std::string identity, std::string secret);

    Kind _kind;
    std::string _identity;
    std::string _secret;
};

} // namespace platform
