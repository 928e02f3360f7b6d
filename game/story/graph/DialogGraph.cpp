/*
 * Stores the nodes and builds a map from node index to position, so FindByIndex needs no scan
 * while FindFirstOfType walks the nodes in order.
 */
#include "game/story/graph/DialogGraph.h"

namespace varmo {

DialogGraph::DialogGraph(std::string name, std::vector<DialogGraphNode> nodes)
    : _name(std::move(name)), _nodes(std::move(nodes)) {
    _positionByIndex.reserve(_nodes.size());
    for (std::size_t position = 0; position < _nodes.size(); ++position) {
        _positionByIndex.emplace(_nodes[position].index, position);
    }
}

std::optional<std::size_t> DialogGraph::FindByIndex(int index) const {
    auto found = _positionByIndex.find(index);
    if (found == _positionByIndex.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::size_t> DialogGraph::FindFirstOfType(std::string_view type) const {
    const DialogNodeKind* kind = DialogNodeKind::Find(type);
    for (std::size_t position = 0; kind != nullptr && position < _nodes.size(); ++position) {
        // Kinds are compared by address, so nodes must carry the pointer that Find returns. An
        // unknown type gives null and the loop does not run.
        if (_nodes[position].kind == kind) {
            return position;
        }
    }
    return std::nullopt;
}

} // namespace varmo
