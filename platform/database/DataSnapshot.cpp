/*
 * Presents one JSON value and its priorities as a tree of nodes. Children hands each child a copy
 * of its value and, through Child, the part of the priority map that lies at or below it, with
 * paths made relative again. A snapshot therefore stands alone and does not depend on its parent.
 */
#include "platform/database/DataSnapshot.h"

#include "platform/database/DatabaseKeyOrder.h"

#include <algorithm>

namespace platform {

DataSnapshot::DataSnapshot(std::string key, nlohmann::json value, Priorities priorities)
    : _key(std::move(key)), _value(std::move(value)), _priorities(std::move(priorities)) {}

const nlohmann::json& DataSnapshot::Priority() const {
    // Static because the method returns a reference, which must stay valid when no priority is
    // found.
    static const nlohmann::json none;
    const auto found = _priorities.find("");
    return found != _priorities.end() ? found->second : none;
}

std::vector<DataSnapshot> DataSnapshot::Children() const {
    std::vector<DataSnapshot> children;
    if (_value.is_object()) {
        children.reserve(_value.size());
        for (const auto& [key, value] : _value.items()) {
            children.push_back(Child(key, value));
        }
        // The JSON object lists its keys in byte order, which puts "10" before "2"; sorting with
        // DatabaseKeyOrder puts "2" first.
        std::sort(children.begin(), children.end(), [](const DataSnapshot& left, const DataSnapshot& right) {
            return DatabaseKeyOrder()(left._key, right._key);
        });
    } else if (_value.is_array()) {
        // Arrays are stored as children keyed "0", "1", ...; holes are nodes that do not exist.
        for (std::size_t index = 0; index < _value.size(); ++index) {
            if (!_value[index].is_null()) {
                children.push_back(Child(std::to_string(index), _value[index]));
            }
        }
    }
    return children;
}

// Counts by the same rule as Children, without building snapshots: [5, null, 7] has 2 children,
// keyed "0" and "2". Text, numbers and null have none.
std::size_t DataSnapshot::ChildrenCount() const {
    if (_value.is_object()) {
        return _value.size();
    }
    if (_value.is_array()) {
        return static_cast<std::size_t>(std::count_if(
            _value.begin(), _value.end(), [](const nlohmann::json& item) { return !item.is_null(); }));
    }
    return 0;
}

std::string DataSnapshot::GetRawJsonValue() const {
    // The -1 gives compact text on one line. The replace handler substitutes invalid UTF-8, where
    // the default handler would throw.
    return _value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

DataSnapshot DataSnapshot::Child(const std::string& key, nlohmann::json value) const {
    Priorities priorities;
    if (!_priorities.empty()) {
        // The slash keeps siblings apart. For key "a", the paths "a", "a/b" and "ab" give "" and
        // "b"; "ab" is left out.
        const std::string prefix = key + "/";
        for (const auto& [path, priority] : _priorities) {
            if (path == key) {
                priorities.emplace("", priority);
            } else if (path.starts_with(prefix)) {
                priorities.emplace(path.substr(prefix.size()), priority);
            }
        }
    }
    return DataSnapshot(key, std::move(value), std::move(priorities));
}

} // namespace platform
