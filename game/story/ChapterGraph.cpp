/*
 * Builds one object per node of a loaded graph, at the node's own position, so the finders can
 * search the graph and use the position they get back on the objects.
 */
#include "game/story/ChapterGraph.h"

#include "game/model/ContentFormatError.h"
#include "game/story/nodes/BaseNode.h"
#include "game/story/nodes/NodeRegistry.h"

#include <algorithm>

namespace varmo {

namespace {

// A field that the node's class never read is not one of its fields: most likely a misspelt name.
void RefuseUnreadFields(const BaseNode& node) {
    const std::vector<std::string> read = node.TakeFieldsRead();
    for (const auto& [name, value] : node.Data().fields.items()) {
        if (std::find(read.begin(), read.end(), name) == read.end()) {
            throw ContentFormatError(node.Describe() + ": fields: \"" + name +
                                     "\" is not a field of this node");
        }
    }
}

} // namespace

ChapterGraph::ChapterGraph(DialogGraph graph) : _graph(std::move(graph)) {
    _nodes.reserve(_graph.Nodes().size());
    for (const DialogGraphNode& node : _graph.Nodes()) {
        // The graph is already stored when the node gets a reference to this object. A field has
        // to be read during creation, since the check that follows refuses whatever is still
        // unread.
        _nodes.push_back(NodeRegistry::Create(node, *this));
        RefuseUnreadFields(*_nodes.back());
    }
}

// Defaulted here because deleting the nodes needs the full BaseNode type, which the header only
// declares.
ChapterGraph::~ChapterGraph() = default;

BaseNode* ChapterGraph::FindByIndex(int index) const {
    std::optional<std::size_t> position = _graph.FindByIndex(index);
    return position ? _nodes[*position].get() : nullptr;
}

BaseNode* ChapterGraph::FindFirstOfType(std::string_view type) const {
    std::optional<std::size_t> position = _graph.FindFirstOfType(type);
    return position ? _nodes[*position].get() : nullptr;
}

} // namespace varmo
