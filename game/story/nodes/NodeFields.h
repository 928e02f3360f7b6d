#pragma once

#include "game/model/ContentNode.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace varmo {

class BaseNode;

// Reads a node's authored fields by name. An absent field takes the given default; a field of the wrong
// shape raises a ContentFormatError that names the graph, the node and the field, so a node kind's
// constructor refuses a malformed graph at chapter load, never while the chapter plays.
class NodeFields {
public:
    explicit NodeFields(const BaseNode& node);

    template <class T> T Get(std::string_view name, T fallback = T{}) const {
        NoteRead(name);
        ContentNode root(_fields, _where);
        root.ReadOptional(name, fallback);
        return fallback;
    }
    // A node reference: the index of a node of the same graph, or nothing for null or an absent field.
    std::optional<int> NodeReference(std::string_view name) const;

private:
    void NoteRead(std::string_view name) const;

    const BaseNode& _node;
    const nlohmann::json& _fields;
    std::string _where;
};

} // namespace varmo
