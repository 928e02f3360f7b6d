#include "game/story/NodeWalker.h"

#include "game/story/NodeParser.h"
#include "game/story/nodes/BaseNode.h"

#include <exception>
#include <utility>

namespace varmo {
namespace {
BaseNode* pending = nullptr;
bool walking = false;
} // namespace

void NodeWalker::Enter(BaseNode& node) {
    pending = &node;
    if (walking) {
        return;
    }
    walking = true;
    while (BaseNode* next = std::exchange(pending, nullptr)) {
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
