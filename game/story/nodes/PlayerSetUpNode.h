#pragma once

#include "engine/async/Task.h"
#include "game/story/nodes/BaseNode.h"

namespace varmo {

// The main character's first set-up: the greeting, the name (unless hidden) and the onboarding look
// editor; the step ends when the editor is confirmed. Marks the device's first set-up done ("tutorial").
class H_DPlayerSetUpNode : public BaseNode {
public:
    H_DPlayerSetUpNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;

    // Skip the name entry and keep the book's default name.
    bool hideName = false;

private:
    engine::Task<> Finish();
};

} // namespace varmo
