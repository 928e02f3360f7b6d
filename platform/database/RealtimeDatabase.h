#pragma once

#include "engine/async/Task.h"
#include "platform/database/DataSnapshot.h"
#include "platform/database/DatabasePath.h"
#include "platform/database/DatabaseUpdate.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class DatabaseReference;

// The hosted realtime JSON database as the game uses it: a tree of JSON values addressed by paths.
// Every call completes later on the main thread, never inside the call, and calls complete in the
// order they were made. Failures arrive as DatabaseException through the task.
// Held by std::shared_ptr: references keep their database alive. Main thread only.
class RealtimeDatabase : public std::enable_shared_from_this<RealtimeDatabase> {
public:
    virtual ~RealtimeDatabase() = default;

    // A reference to the root of the tree.
    DatabaseReference Root();
    // The address text of the root; a reference's address is this followed by its path.
    virtual std::string RootAddress() const = 0;

    virtual engine::Task<DataSnapshot> GetValueAsync(const DatabasePath& path) = 0;
    // Replaces the node with value; null removes it. A priority is a text, a number or null for none.
    virtual engine::Task<> SetValueAsync(const DatabasePath& path, nlohmann::json value,
                                         nlohmann::json priority) = 0;
    // Replaces the node with the parsed JSON text.
    virtual engine::Task<> SetRawJsonValueAsync(const DatabasePath& path, std::string json) = 0;
    virtual engine::Task<> RemoveValueAsync(const DatabasePath& path) = 0;
    // Replaces several nodes in one atomic write: all of them or, on any failure, none. The paths are
    // absolute and disjoint (CheckDisjoint); the caller checks them.
    virtual engine::Task<> UpdateChildrenAsync(DatabaseUpdates updates) = 0;
};

} // namespace platform
