#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Why a realtime-database call failed.
enum class DatabaseError {
    // A path segment that is empty or holds ".", "#", "$", "[", "]" or "/", or a key of that kind in a value.
    InvalidPath,
    // A value that the tree cannot hold (raw JSON that does not parse, a priority that is not text or a
    // number).
    InvalidValue,
    // The access rules refuse the operation for the signed-in user (or for nobody signed in).
    PermissionDenied,
    // The store itself failed (a disk error), or a test double was told to fail.
    Unavailable,
};

// The failure of a realtime-database call; awaiting the call's task rethrows it.
class DatabaseException : public std::runtime_error {
public:
    DatabaseException(DatabaseError error, const std::string& message);

    DatabaseError Error() const { return _error; }

private:
    DatabaseError _error;
};

} // namespace platform
