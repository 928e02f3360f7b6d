/*
 * Carries a message together with the bundle key it concerns, which is moved into the error.
 */
#include "platform/content/ContentError.h"

#include <utility>

namespace platform {

ContentError::ContentError(std::string key, const std::string& message)
    : std::runtime_error(message), _key(std::move(key)) {}

} // namespace platform
