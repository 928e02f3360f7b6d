/*
 * Reads a node's authored fields and notes on the node each name asked for, even when the field is
 * absent.
 */
#include "game/story/nodes/NodeFields.h"

#include "game/story/nodes/BaseNode.h"

namespace varmo {

NodeFields::NodeFields(const BaseNode& node)
    : _node(node), _fields(node.Data().fields), _where(node.Describe()) {}

void NodeFields::NoteRead(std::string_view name) const {
    _node._fieldsRead.emplace_back(name);
}

std::optional<int> NodeFields::NodeReference(std::string_view name) const {
    NoteRead(name);
    ContentNode root(_fields, _where);
    std::optional<ContentNode> member = root.OptionalMember(name);
    if (!member || member->Value().is_null()) {
        return std::nullopt;
    }
    // Index 0 is a real node, so absence is told by nullopt above.
    int index = 0;
    ReadContent(*member, index);
    return index;
}

} // namespace varmo
