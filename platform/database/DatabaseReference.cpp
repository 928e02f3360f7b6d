/*
 * Turns calls on a node into calls on the shared database, passing the node's own path along.
 * Moving to a child or parent makes a new reference that shares the same database pointer. The
 * multi-path update does more: it makes the relative paths absolute and checks them before handing
 * them over.
 */
#include "platform/database/DatabaseReference.h"

#include "platform/database/RealtimeDatabase.h"

namespace platform {

DatabaseReference::DatabaseReference(std::shared_ptr<RealtimeDatabase> database, DatabasePath path)
    : _database(std::move(database)), _path(std::move(path)) {}

DatabaseReference DatabaseReference::Child(std::string_view path) const {
    return DatabaseReference(_database, _path.Child(path));
}

std::optional<DatabaseReference> DatabaseReference::Parent() const {
    if (_path.IsRoot()) {
        return std::nullopt;
    }
    return DatabaseReference(_database, _path.Parent());
}

std::string DatabaseReference::Key() const {
    return std::string(_path.Key());
}

std::string DatabaseReference::Address() const {
    // For the root the path text is empty, so the address ends in "/".
    return _database->RootAddress() + "/" + _path.Text();
}

engine::Task<DataSnapshot> DatabaseReference::GetValueAsync() const {
    return _database->GetValueAsync(_path);
}

engine::Task<> DatabaseReference::SetValueAsync(nlohmann::json value) const {
    return _database->SetValueAsync(_path, std::move(value), nullptr);
}

engine::Task<> DatabaseReference::SetValueAsync(nlohmann::json value, nlohmann::json priority) const {
    return _database->SetValueAsync(_path, std::move(value), std::move(priority));
}

engine::Task<> DatabaseReference::SetRawJsonValueAsync(std::string json) const {
    return _database->SetRawJsonValueAsync(_path, std::move(json));
}

engine::Task<> DatabaseReference::RemoveValueAsync() const {
    return _database->RemoveValueAsync(_path);
}

engine::Task<>
DatabaseReference::UpdateChildrenAsync(const std::map<std::string, nlohmann::json>& updates) const {
    DatabaseUpdates absolute;
    absolute.reserve(updates.size());
    for (const auto& [relative, value] : updates) {
        // A bad key throws here, in the call itself, before anything is sent. On the node
        // "users/abc" the relative path "data/crystal" becomes "users/abc/data/crystal".
        absolute.push_back({_path.Child(relative), value});
    }
    CheckDisjoint(absolute);
    return _database->UpdateChildrenAsync(std::move(absolute));
}

bool DatabaseReference::operator==(const DatabaseReference& other) const {
    // Compares the database objects, not their addresses: two objects with the same root address
    // give unequal references.
    return _database == other._database && _path == other._path;
}

} // namespace platform
