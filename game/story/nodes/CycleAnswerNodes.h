#pragma once

#include "engine/async/Task.h"
#include "game/story/nodes/AnswerNodes.h"

#include <optional>
#include <string>
#include <vector>

namespace varmo {

// A main-character question the story comes back to: the graph leads some answers back to it, and the node
// hides each answer taken in this pass. The pass lives on the node object while the chapter's graphs stay
// loaded (never in the user record) and starts over when they are loaded again.
class ReturningAnswerNode : public C_AMcAnswerNode {
public:
    using C_AMcAnswerNode::C_AMcAnswerNode;

    void Parse() override;

    // One value per answer: 1 shown, 0 taken in this pass.
    std::vector<int> variants;

protected:
    // Hides the answer for the rest of the pass, then takes it as every question does.
    void TakeAnswer(int answer, const std::string& port) override;
    // Every answer shown again when variants does not match the answers (a fresh node, a changed graph).
    void MatchVariants();
    void ShowEveryAnswer();
    bool Shows(std::size_t answer) const override;
};

// Hides each answer once taken until its exit answer pickedAnswer is taken, which shows them all again.
class C_CCycleAnswerNode : public ReturningAnswerNode {
public:
    C_CCycleAnswerNode(const DialogGraphNode& data, const ChapterGraph& graph);

    int pickedAnswer = 0;

protected:
    void TakeAnswer(int answer, const std::string& port) override;
};

// Hides each answer once taken; the entry that finds every answer taken shows them all again and leaves by
// "defaultExit" at once, showing nothing.
class C_DAllReadAnswerNode : public ReturningAnswerNode {
public:
    static constexpr std::string_view DefaultExitPort = "defaultExit";

    C_DAllReadAnswerNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
};

// A cycle whose answers cost more crystals at every step: step n prices every answer but the exit at
// n × priceStep. The node keeps the step of its last accepted answer in its element of the chapter's
// bought-answer list (in place of flags), and steps up to that one are free on a later load.
class C_ERisingCycleAnswerNode : public ReturningAnswerNode {
public:
    C_ERisingCycleAnswerNode(const DialogGraphNode& data, const ChapterGraph& graph);

    int priceStep = 0;
    int pickedAnswer = 0;
    int currentStep = 0;

protected:
    void SpawnAnswers() override;
    void TakeAnswer(int answer, const std::string& port) override;

private:
    // Stores the step, then moves on; a write that fails (the user data service reports it) does not stop the
    // story.
    engine::Task<> StoreStepAndLeave(int answer, std::string port);
};

// Enters a cycle, read-all or rising-price question from elsewhere in the graph. It has no output port.
class C_HTeleportToAnswerNode : public BaseNode {
public:
    C_HTeleportToAnswerNode(const DialogGraphNode& data, const ChapterGraph& graph);

    // Records the resume point and enters the first target set, in the order cycle, read-all, rising price:
    // one question at a time is shown.
    void Parse() override;
    // "No dialog Node selected" without a target, "Not renamed Node in C_DTeleportCycleAnswerNode" for a
    // target that keeps its default asset name, and every target after the first, which is never entered.
    void Validate(ValidationReport& report) const override;
    std::string GetMonologueNodeType() const override { return "STORY"; }

    // Node numbers in this graph, or none.
    std::optional<int> cycleDialog;
    std::optional<int> readAllDialog;
    std::optional<int> risingDialog;

private:
    struct Target {
        std::string_view field;
        int index;
    };
    // The targets set, in the order they are tried.
    std::vector<Target> Targets() const;
};

} // namespace varmo
