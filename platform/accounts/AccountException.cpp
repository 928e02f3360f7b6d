/*
 * Stores the AccountError beside the message that std::runtime_error keeps.
 */
#include "platform/accounts/AccountException.h"

namespace platform {

AccountException::AccountException(AccountError error, const std::string& message)
    : std::runtime_error(message), _error(error) {}

} // namespace platform
