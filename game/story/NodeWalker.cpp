#include "game/story/NodeWalker.h"

#include "game/story/ChapterGraph.h"

#include "game/story/NodeParser.h"
#include "game/story/nodes/BaseNode.h"

#include <exception>
#include <string>
#include <utility>

namespace varmo {
namespace {
// A walk that enters more nodes than the chapter has, and this many more, is a loop that no load check saw
// (branches that keep choosing the same way): the chapter is left instead of freezing the game.
constexpr std::size_t loopAllowance = 4096;

std::size_t MaximumNodesPerWalk() {
    std::size_t nodes = 0;
    for (const auto& graph : NodeParser::content.subChapters) {
        nodes += graph->Size();
    }
    return nodes + loopAllowance;
}

BaseNode* pending = nullptr;
bool walking = false;
} // namespace

void NodeWalker::Enter(BaseNode& node) {
    pending = &node;
    if (walking) {
        return;
    }
    walking = true;
    const std::size_t maximum = MaximumNodesPerWalk();
    std::size_t entered = 0;
    while (BaseNode* next = std::exchange(pending, nullptr)) {
        if (++entered > maximum) {
            NodeParser::AbandonChapter(next->Describe() + ": " + std::to_string(maximum) +
                                       " nodes moved on without waiting for the reader");
            break;
        }
        try {
            next->Parse();
        } catch (const std::exception& error) {
            pending = nullptr;
            NodeParser::AbandonChapter(next->Describe() + ": " + error.what());
        }
    }
    walking = false;
}

void NodeWalker::Reset() { pending = nullptr; }

} // namespace varmo
