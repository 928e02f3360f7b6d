/*
 * Builds a credential from two strings that it moves into place; the constructor is private, so
 * outside callers pick the kind by choosing one of two named functions.
 */
#include "platform/accounts/AccountCredential.h"

namespace platform {

AccountCredential::AccountCredential(Kind kind, std::string identity, std::string secret)
    : _kind(kind), _identity(std::move(identity)), _secret(std::move(secret)) {}

AccountCredential AccountCredential::EmailPassword(std::string email, std::string password) {
    return AccountCredential(Kind::EmailPassword, std::move(email), std::move(password));
}

AccountCredential AccountCredential::Provider(std::string provider, std::string token) {
    return AccountCredential(Kind::Provider, std::move(provider), std::move(token));
}

} // namespace platform
