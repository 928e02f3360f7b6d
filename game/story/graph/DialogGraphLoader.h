#pragma once

#include "game/story/graph/DialogGraph.h"
#include "platform/content/ContentAsset.h"

#include <string_view>

namespace varmo {

// Reads a sub-chapter graph file (docs/dialog-graph-format.md) and checks everything the running graph
// relies on: the format version, that every "type" is a node class, that indexes are unique, and that every
// output port the class has is present and every connection leads to an existing node's input. Ports become
// direct links here, once, so the story engine never searches the graph while a chapter plays. A refused
// file raises a ContentFormatError naming the graph, the node (index and class) and the field or port.
class DialogGraphLoader {
public:
    // Loads the JSON text of one graph; graphName (its catalogue key) starts every message.
    static DialogGraph Load(std::string_view text, std::string_view graphName);
    // Loads a "dialog" bundle of the catalogue: one JSON file, named by the bundle's key.
    static DialogGraph Load(const platform::ContentAsset& asset);
};

} // namespace varmo
