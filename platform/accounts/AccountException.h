#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Why an accounts call failed.
enum class AccountError {
    // An e-mail without a name and a domain, an empty password, a provider credential without a name or
    // token.
    InvalidCredential,
    EmailAlreadyInUse,
    UserNotFound,
    WrongPassword,
    // The call needs a signed-in user and there is none.
    NoSignedInUser,
    // A re-authentication with the credential of another account.
    UserMismatch,
    // The accounts store itself failed.
    Unavailable,
};

// The failure of an accounts call; awaiting the call's task rethrows it. Its message never holds a secret.
class AccountException : public std::runtime_error {
public:
    AccountException(AccountError error, const std::string& message);

    AccountError Error() const { return _error; }

private:
    AccountError _error;
};

} // namespace platform
