/*
 * Pairs the message with a DatabaseError, so callers can tell failures apart without reading text.
 */
#include "platform/database/DatabaseException.h"

namespace platform {

DatabaseException::DatabaseException(DatabaseError error, const std::string& message)
    : std::runtime_error(message), _error(error) {}

} // namespace platform
