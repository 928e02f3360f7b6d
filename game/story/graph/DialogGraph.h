#pragma once

#include "game/story/graph/DialogGraphNode.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varmo {

// One sub-chapter graph as loaded and checked by DialogGraphLoader: its nodes in node order, with every
// connection already resolved to a node position. Immutable once built.
class DialogGraph {
public:
    // Takes nodes whose links are positions in this same vector; indexes must be unique.
    DialogGraph(std::string name, std::vector<DialogGraphNode> nodes);

    // The catalogue key the graph was loaded under ("Amber Gate0Rus1").
    const std::string& Name() const { return _name; }
    const std::vector<DialogGraphNode>& Nodes() const { return _nodes; }
    // The node at a position in node order, as links name it.
    const DialogGraphNode& At(std::size_t position) const { return _nodes.at(position); }
    // The position of the node with that index (a saved resume point), or nothing.
    std::optional<std::size_t> FindByIndex(int index) const;
    // The position of the first node of that class in node order (a sub-chapter start), or nothing.
    std::optional<std::size_t> FindFirstOfType(std::string_view type) const;

private:
    std::string _name;
    std::vector<DialogGraphNode> _nodes;
    std::unordered_map<int, std::size_t> _positionByIndex;
};

} // namespace varmo
