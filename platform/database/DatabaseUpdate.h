#pragma once

#include "platform/database/DatabasePath.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace platform {

// One node of a multi-path update: the node at path is replaced by value (null removes it).
struct DatabaseUpdate {
    DatabasePath path;
    nlohmann::json value;
};

using DatabaseUpdates = std::vector<DatabaseUpdate>;

// Throws DatabaseException (InvalidPath) when the update is empty or one of its paths is another or lies
// below it: a multi-path update must say exactly one thing about each node.
void CheckDisjoint(const DatabaseUpdates& updates);

} // namespace platform
