/*
 * Checks a multi-path update by comparing each pair of paths once and throwing on the first
 * overlap, so the order of the nodes cannot change the outcome.
 */
#include "platform/database/DatabaseUpdate.h"

#include "platform/database/DatabaseException.h"

namespace platform {

void CheckDisjoint(const DatabaseUpdates& updates) {
    if (updates.empty()) {
        throw DatabaseException(DatabaseError::InvalidPath, "A multi-path update names no node");
    }
    for (std::size_t first = 0; first < updates.size(); ++first) {
        for (std::size_t second = first + 1; second < updates.size(); ++second) {
            const DatabasePath& one = updates[first].path;
            const DatabasePath& other = updates[second].path;
            // Either path may be the outer one, so both directions count: "a/b" clashes with
            // "a/b/c" and with itself, not with "a/c".
            if (one.IsWithin(other) || other.IsWithin(one)) {
                throw DatabaseException(DatabaseError::InvalidPath, "A multi-path update names /" +
                                                                        one.Text() + " and /" + other.Text() +
                                                                        ", one inside the other");
            }
        }
    }
}

} // namespace platform
