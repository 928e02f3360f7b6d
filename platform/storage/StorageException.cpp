/*
 * Passes the message to std::runtime_error, whose what() returns it.
 */
#include "platform/storage/StorageException.h"

namespace platform {

StorageException::StorageException(const std::string& message) : std::runtime_error(message) {}

} // namespace platform
