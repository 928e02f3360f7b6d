#pragma once

#include "platform/database/DatabaseReference.h"

#include <string>
#include <unordered_map>

namespace varmo {

// One entry of the user record: the value the game reads from memory and the database leaf that holds it,
// so that a write can go to the database first and to memory after.
struct DatabaseReplication {
    std::string value;
    platform::DatabaseReference databaseReference;
};

// The user record: every entry by its key (exact match).
using ReplicationTable = std::unordered_map<std::string, DatabaseReplication>;

} // namespace varmo
