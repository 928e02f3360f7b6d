#pragma once

#include "game/story/nodes/AnswerNodes.h"

namespace varmo {

// The main character's question with a countdown: when the time is up the answer at pickedAnswerId is taken
// for the reader, through its own kind, exactly as a tap would. The countdown is the ChoicesWithTimer on the
// answer place; the node shows and hides its clock.
class C_BMcAnswerTimerNode : public C_AMcAnswerNode {
public:
    // Every timed answer counts down from this many seconds; graphs do not set it.
    static constexpr int CountdownSeconds = 15;

    C_BMcAnswerTimerNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    // Also "wrong answer picked in " followed by the asset name for a default that is not an answer.
    void Validate(ValidationReport& report) const override;

    int pickedAnswerId = 0;
    int seconds = CountdownSeconds;

protected:
    void TakeAnswer(int answer, const std::string& port) override;
};

} // namespace varmo
