#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

// What one read of a node found: the node's key, its value as JSON (null when nothing is stored there)
// and the priorities set on it and below it. Children come in the database's key order (DatabaseKeyOrder).
class DataSnapshot {
public:
    // Priorities by path relative to the snapshot's node ("" is the node itself, "a/b" a descendant).
    using Priorities = std::map<std::string, nlohmann::json>;

    DataSnapshot(std::string key, nlohmann::json value, Priorities priorities = {});

    // The last key of the node's path; empty for the root.
    const std::string& Key() const { return _key; }
    bool Exists() const { return !_value.is_null(); }
    const nlohmann::json& Value() const { return _value; }
    // The priority given when the node was set; null when none was.
    const nlohmann::json& Priority() const;
    // The child nodes, integer keys first in numeric order, then the other keys in byte order.
    std::vector<DataSnapshot> Children() const;
    std::size_t ChildrenCount() const;
    // The value as JSON text ("null" for a node that does not exist).
    std::string GetRawJsonValue() const;

private:
    DataSnapshot Child(const std::string& key, nlohmann::json value) const;

    std::string _key;
    nlohmann::json _value;
    Priorities _priorities;
};

} // namespace platform
