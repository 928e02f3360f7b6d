#pragma once

#include "game/story/graph/DialogGraphLink.h"
#include "game/story/graph/DialogGraphPort.h"
#include "game/story/graph/DialogNodeKind.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace varmo {

// One node of a loaded dialog graph: its class, its number, its authored fields as written (the node
// classes read them) and its ports already resolved to the nodes they lead to.
struct DialogGraphNode {
    // Never null: a node of a loaded graph always has a class of the registry.
    const DialogNodeKind* kind = nullptr;
    int index = 0;
    // The asset name, for editor-time messages only.
    std::string name;
    // The "fields" object of the file, unchanged.
    nlohmann::json fields = nlohmann::json::object();
    // The class's output ports in its declaration order ("Answers 0".. first, then the static ports).
    std::vector<DialogGraphPort> outputs;
    // The connections that lead to this node: by source position in node order, then by the source's port
    // name in byte order, then by position in that port. Each names the source node and its output port.
    std::vector<DialogGraphLink> inputs;

    // The class name in the Latin spelling.
    std::string_view Type() const { return kind->name; }
    // The output port of that exact name, or null.
    const DialogGraphPort* FindOutput(std::string_view port) const;
    // Where moving on by a port name leads: the first connection of the output port of that name, or for
    // "entry" the first connection leading here (the way back). Null when there is none.
    const DialogGraphLink* Follow(std::string_view port) const;
};

} // namespace varmo
