#pragma once

#include "game/story/graph/DialogGraph.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace varmo {

class BaseNode;

// One sub-chapter graph of the open chapter with a node object for each of its nodes, in node order. The
// node objects are made once when the chapter loads (reading and checking their authored fields) and live
// until the chapter closes.
class ChapterGraph {
public:
    // Makes every node's object through the node class registry. Throws ContentFormatError naming the graph,
    // node and field for a class this build has no behaviour for or a malformed field.
    explicit ChapterGraph(DialogGraph graph);
    ~ChapterGraph();
    ChapterGraph(const ChapterGraph&) = delete;
    ChapterGraph& operator=(const ChapterGraph&) = delete;

    const DialogGraph& Graph() const { return _graph; }
    const std::string& Name() const { return _graph.Name(); }
    std::size_t Size() const { return _nodes.size(); }
    BaseNode& NodeAt(std::size_t position) const { return *_nodes.at(position); }
    // The first node in node order with that number, or null.
    BaseNode* FindByIndex(int index) const;
    // The first node in node order of that class, or null.
    BaseNode* FindFirstOfType(std::string_view type) const;

private:
    DialogGraph _graph;
    std::vector<std::unique_ptr<BaseNode>> _nodes;
};

} // namespace varmo
