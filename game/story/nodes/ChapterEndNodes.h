#pragma once

#include "engine/async/Task.h"
#include "game/model/StatisticType.h"
#include "game/story/nodes/BaseNode.h"

#include <string>

namespace varmo {

// Closes a chapter: a white cut to the closing background, then the chapter-end panel with the chapter's
// crystal reward. Moves on once the panel has credited the reward.
class H_BChapterFinishedNode : public BaseNode {
public:
    H_BChapterFinishedNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    void Validate(ValidationReport& report) const override;
    void NameStagePictures(StagePictureIds& ids) const override;

    // The closing background's x on stage, cut to a whole number toward zero.
    float backgroundPosition = 0.0f;
    std::string backgroundName;
    int backgroundId = 0;
    int completeBonus = 4;
};

// Adds to or takes from the crystal or lamp balance. Taking the last lamp refills the free lamps and starts
// their timers and countdown. A failed change is reported and the chapter goes on.
class H_CStatisticChangeValueNode : public BaseNode {
public:
    H_CStatisticChangeValueNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    void Validate(ValidationReport& report) const override;

    StatisticType statisticType = StatisticType::Crystal;
    int value = 0;

private:
    engine::Task<> ChangeValue();
    engine::Task<> RefillFreeLamps();
};

} // namespace varmo
