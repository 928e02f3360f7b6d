#include "game/story/ChapterGraph.h"

#include "game/story/nodes/BaseNode.h"
#include "game/story/nodes/NodeRegistry.h"

namespace varmo {

ChapterGraph::ChapterGraph(DialogGraph graph) : _graph(std::move(graph)) {
    _nodes.reserve(_graph.Nodes().size());
    for (const DialogGraphNode& node : _graph.Nodes()) {
        _nodes.push_back(NodeRegistry::Create(node, *this));
    }
}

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
