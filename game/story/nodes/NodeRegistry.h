#pragma once

#include <memory>
#include <string_view>

namespace varmo {

class BaseNode;
class ChapterGraph;
struct DialogGraphNode;

// The node classes this build has behaviour for, by class name (the Latin spelling of DialogNodeKind).
// The table is NodeClasses.cpp: a node kind is added there with one line.
class NodeRegistry {
public:
    // The node object for a loaded node; throws ContentFormatError naming the graph and node for a class
    // this build has no behaviour for.
    static std::unique_ptr<BaseNode> Create(const DialogGraphNode& node, const ChapterGraph& graph);
    static bool Has(std::string_view className);
};

} // namespace varmo
