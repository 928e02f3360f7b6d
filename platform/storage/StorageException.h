#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A failure of the on-disk storage under the stores (a file that cannot be opened, a SQLite error).
// Carries the storage layer's own message so that the log says which file and which step failed.
class StorageException : public std::runtime_error {
public:
    explicit StorageException(const std::string& message);
};

} // namespace platform
