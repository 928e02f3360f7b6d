/*
 * Collects validation problems: both Error forms put the node or graph in front and go through
 * Add, which stores the message and logs it.
 */
#include "game/story/nodes/ValidationReport.h"

#include "engine/core/Log.h"
#include "game/story/nodes/BaseNode.h"

namespace varmo {

void ValidationReport::Error(const BaseNode& node, std::string_view problem) {
    Add(node.Describe() + ": " + std::string(problem));
}

void ValidationReport::Add(std::string message) {
    _messages.push_back(std::move(message));
    // Logged from the list, since message has been moved from.
    engine::Log::Error(_messages.back());
}

void ValidationReport::Error(std::string_view graphName, std::string_view problem) {
    Add(std::string(graphName) + ": " + std::string(problem));
}

} // namespace varmo
