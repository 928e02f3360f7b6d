#pragma once

#include "engine/async/Task.h"
#include "platform/database/DataSnapshot.h"
#include "platform/database/DatabasePath.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class RealtimeDatabase;

// A node of the realtime database by path, as the game passes them around: cheap to copy, and it keeps
// its database alive. Building a child checks every key, so a bad key fails at once with InvalidPath.
class DatabaseReference {
public:
    DatabaseReference(std::shared_ptr<RealtimeDatabase> database, DatabasePath path);

    // The node at a relative path ("data" or "users/abc/data"); throws DatabaseException (InvalidPath).
    DatabaseReference Child(std::string_view path) const;
    // The parent node; none for the root.
    std::optional<DatabaseReference> Parent() const;
    // The last key of the path; empty for the root.
    std::string Key() const;
    const DatabasePath& Path() const { return _path; }
    // The node's full location: the database's root address, "/", then the path.
    std::string Address() const;

    // Reads the node and everything below it once.
    engine::Task<DataSnapshot> GetValueAsync() const;
    engine::Task<> SetValueAsync(nlohmann::json value) const;
    engine::Task<> SetValueAsync(nlohmann::json value, nlohmann::json priority) const;
    // Replaces the whole subtree with the parsed JSON text.
    engine::Task<> SetRawJsonValueAsync(std::string json) const;
    engine::Task<> RemoveValueAsync() const;
    // Replaces the nodes at the relative paths ("data/crystal", "achievements/SetupVarmo") in one atomic
    // write; null removes a node. Throws DatabaseException (InvalidPath) at once for a bad key, for no
    // paths and for a path that lies within another.
    engine::Task<> UpdateChildrenAsync(const std::map<std::string, nlohmann::json>& updates) const;

    bool operator==(const DatabaseReference& other) const;

private:
    std::shared_ptr<RealtimeDatabase> _database;
    DatabasePath _path;
};

} // namespace platform
