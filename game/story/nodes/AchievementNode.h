#pragma once

#include "engine/async/Task.h"
#include "game/story/nodes/BaseNode.h"

#include <string>

namespace varmo {

// Unlocks an achievement and, when asked, shows it in the achievement pop-up until the reader closes it. A
// failed unlock is reported and the chapter goes on.
class H_FAchievementNode : public BaseNode {
public:
    H_FAchievementNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    std::string GetMonologueNodeType() const override { return "STORY"; }

    bool showUI = false;
    std::string achievementId;

private:
    engine::Task<> Unlock();
};

} // namespace varmo
