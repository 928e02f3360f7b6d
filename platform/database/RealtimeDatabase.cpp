/*
 * Builds the empty-path reference from which callers reach the tree, sharing ownership of the
 * database.
 */
#include "platform/database/RealtimeDatabase.h"

#include "platform/database/DatabaseReference.h"

namespace platform {

DatabaseReference RealtimeDatabase::Root() {
    return DatabaseReference(shared_from_this(), DatabasePath());
}

} // namespace platform
