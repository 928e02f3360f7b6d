#include "game/story/nodes/NodeFields.h"

#include "game/story/nodes/BaseNode.h"

namespace varmo {

NodeFields::NodeFields(const BaseNode& node) : _fields(node.Data().fields), _where(node.Describe()) {}

std::optional<int> NodeFields::NodeReference(std::string_view name) const {
    ContentNode root(_fields, _where);
    std::optional<ContentNode> member = root.OptionalMember(name);
    if (!member || member->Value().is_null()) {
        return std::nullopt;
    }
    int index = 0;
    ReadContent(*member, index);
    return index;
}

} // namespace varmo
