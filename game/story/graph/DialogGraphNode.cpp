/*
 * Looks a node's output ports up by exact name and turns a port name into the link to take, with
 * "entry" meaning back along the first incoming link.
 */
#include "game/story/graph/DialogGraphNode.h"

namespace varmo {

const DialogGraphPort* DialogGraphNode::FindOutput(std::string_view port) const {
    for (const DialogGraphPort& output : outputs) {
        if (output.name == port) {
            return &output;
        }
    }
    return nullptr;
}

const DialogGraphLink* DialogGraphNode::Follow(std::string_view port) const {
    // Tested before the outputs, so an output port called "entry" would never be followed.
    if (port == "entry") {
        return inputs.empty() ? nullptr : &inputs.front();
    }
    const DialogGraphPort* output = FindOutput(port);
    return output == nullptr || output->links.empty() ? nullptr : &output->links.front();
}

} // namespace varmo
