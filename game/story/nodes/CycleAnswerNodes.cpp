/*
 * Implements questions that hide the answers already taken, and the teleport that leads back to
 * them. Parse first brings the variants marks into line with the answers, Shows reads them while
 * the question is built, and TakeAnswer clears the mark of the answer picked. The subclasses
 * differ in what ends a pass: a chosen exit answer, or an entry that finds nothing left to show.
 * The rising-price question also stores its step before it leaves, so its departure runs in a
 * coroutine. The marks and the current step live in the node object and carry over from one entry
 * to the next.
 */
#include "game/story/nodes/CycleAnswerNodes.h"

#include "engine/core/Log.h"
#include "game/model/ContentFormatError.h"
#include "game/story/ChapterGraph.h"
#include "game/story/NodeParser.h"
#include "game/story/NodeWalker.h"
#include "game/story/nodes/ValidationReport.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <numeric>

namespace varmo {

void ReturningAnswerNode::Parse() {
    // Has to come before the question is built: on a fresh node variants is empty and Shows would
    // hide every answer.
    MatchVariants();
    C_AMcAnswerNode::Parse();
}

void ReturningAnswerNode::TakeAnswer(int answer, const std::string& port) {
    // Relies on answer being a valid index and on variants having been sized by MatchVariants on
    // entry.
    variants[static_cast<std::size_t>(answer)] = 0;
    C_AMcAnswerNode::TakeAnswer(answer, port);
}

void ReturningAnswerNode::MatchVariants() {
    // Reset only when the sizes differ. An unconditional reset would bring taken answers back at
    // each entry and the pass would never advance.
    if (variants.size() != Answers.size()) {
        variants.assign(Answers.size(), 1);
    }
}

void ReturningAnswerNode::ShowEveryAnswer() {
    std::fill(variants.begin(), variants.end(), 1);
}

bool ReturningAnswerNode::Shows(std::size_t answer) const {
    return answer < variants.size() && variants[answer] == 1;
}

C_CCycleAnswerNode::C_CCycleAnswerNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : ReturningAnswerNode(data, graph) {
    pickedAnswer = Fields().Get<int>("pickedAnswer");
}

void C_CCycleAnswerNode::TakeAnswer(int answer, const std::string& port) {
    ReturningAnswerNode::TakeAnswer(answer, port);
    // Checked after the base has marked the answer taken, so the exit answer comes back too. With
    // three answers and pickedAnswer 2, taking 0 leaves 0,1,1; taking 2 then gives 0,1,0, and the
    // reset makes it 1,1,1.
    if (answer == pickedAnswer) {
        ShowEveryAnswer();
    }
}

C_DAllReadAnswerNode::C_DAllReadAnswerNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : ReturningAnswerNode(data, graph) {}

void C_DAllReadAnswerNode::Parse() {
    MatchVariants();
    // The marks are 0 or 1, so a sum of 0 means all are taken. A question without answers also
    // sums to 0 and leaves the same way.
    if (std::accumulate(variants.begin(), variants.end(), 0) == 0) {
        // Calls the root class directly, passing over the question's own Parse, so the node is
        // entered without showing buttons. The marks are reset before NextNode, because the graph
        // may lead back here.
        BaseNode::Parse();
        ShowEveryAnswer();
        NextNode(DefaultExitPort);
        return;
    }
    C_AMcAnswerNode::Parse();
}

C_ERisingCycleAnswerNode::C_ERisingCycleAnswerNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : ReturningAnswerNode(data, graph) {
    const NodeFields fields = Fields();
    priceStep = fields.Get<int>("priceStep");
    pickedAnswer = fields.Get<int>("pickedAnswer");
}

void C_ERisingCycleAnswerNode::SpawnAnswers() {
    // An answerId of -1 means the node has no element in the bought-answer list; that and a
    // missing element both count as step 0.
    const int storedStep = answerId == -1 ? 0 : GetAnswersElement(answerId).value_or(0);
    // Multiplied as long long so that a large step cannot overflow int, then held between 0 and
    // the largest int. With priceStep 5, step 0 costs 0, step 2 costs 10 and step 3 costs 15. If
    // step 2 is stored, steps 0 to 2 are offered at 0 and step 3 costs its full 15.
    const long long stepPrice = std::clamp(static_cast<long long>(currentStep) * priceStep, 0LL,
                                           static_cast<long long>(std::numeric_limits<int>::max()));
    for (std::size_t answer = 0; answer < Answers.size(); ++answer) {
        if (!Shows(answer)) {
            continue;
        }
        // A copy, so the price set for this step does not alter the authored answer.
        AnswerOption offered = Answers[answer];
        offered.Price = static_cast<int>(answer) == pickedAnswer ? 0 : static_cast<int>(stepPrice);
        offered.answerOptionType = offered.Price != 0 ? AnswerOptionType::Crystal : AnswerOptionType::Free;
        // Steps paid on an earlier load are free; the kind stays, so the badge shows 0.
        if (storedStep >= currentStep) {
            offered.Price = 0;
        }
        SpawnAnswer(std::move(offered), answer);
    }
}

void C_ERisingCycleAnswerNode::TakeAnswer(int answer, const std::string& port) {
    // The base class's TakeAnswer is not called, since leaving has to wait for the write; its
    // marking is repeated here.
    variants[static_cast<std::size_t>(answer)] = 0;
    // Before the write, so no second pick can be made while the step is stored.
    ClearQuestion();
    StoreStepAndLeave(answer, port);
}

// The port is taken by value because the coroutine can go on after the caller's string is gone.
engine::Task<> C_ERisingCycleAnswerNode::StoreStepAndLeave(int answer, std::string port) {
    if (answerId != -1) {
        try {
            // Stores the step just accepted, before it is raised below.
            auto write = ChangeAnswersElementAsync(answerId, currentStep);
            co_await write;
        } catch (const std::exception& error) {
            engine::Log::Error(Describe() + ": the step " + std::to_string(currentStep) +
                               " was not stored: " + error.what() + "; the story goes on");
        }
    }
    // Raised even when the write failed, so the price goes on climbing within this load.
    ++currentStep;
    // The exit answer ends the pass: all answers return and the price starts again from step 0.
    // This must precede LeaveBy, which may lead back to this node.
    if (answer == pickedAnswer) {
        ShowEveryAnswer();
        currentStep = 0;
    }
    LeaveBy(answer, port);
}

C_HTeleportToAnswerNode::C_HTeleportToAnswerNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    cycleDialog = fields.NodeReference("cycleDialog");
    readAllDialog = fields.NodeReference("readAllDialog");
    risingDialog = fields.NodeReference("risingDialog");
    const DialogGraph& nodes = graph.Graph();
    // Checks each reference that is set while the chapter loads, so a missing node or one of
    // another kind stops loading. Parse and Validate rely on this and use their lookups without
    // testing them.
    for (const auto& [field, index, kind] :
         {std::tuple{"cycleDialog", cycleDialog, "C_CCycleAnswerNode"},
          std::tuple{"readAllDialog", readAllDialog, "C_DAllReadAnswerNode"},
          std::tuple{"risingDialog", risingDialog, "C_ERisingCycleAnswerNode"}}) {
        if (!index) {
            continue;
        }
        const std::optional<std::size_t> position = nodes.FindByIndex(*index);
        if (!position || nodes.At(*position).Type() != kind) {
            throw ContentFormatError(Describe() + ": " + field + ": node " + std::to_string(*index) +
                                     " is not a " + kind + " of this graph");
        }
    }
}

std::vector<C_HTeleportToAnswerNode::Target> C_HTeleportToAnswerNode::Targets() const {
    std::vector<Target> targets;
    // The order of this list decides which target Parse enters: the first one set.
    for (const auto& [field, index] : {std::pair{std::string_view("cycleDialog"), cycleDialog},
                                       std::pair{std::string_view("readAllDialog"), readAllDialog},
                                       std::pair{std::string_view("risingDialog"), risingDialog}}) {
        if (index) {
            targets.push_back(Target{field, *index});
        }
    }
    return targets;
}

void C_HTeleportToAnswerNode::Parse() {
    BaseNode::Parse();
    const std::vector<Target> targets = Targets();
    if (targets.empty()) {
        // With no output port there is nowhere to go on to, so the chapter is given up.
        NodeParser::AbandonChapter(Describe() + ": the teleport leads to no question");
        return;
    }
    // Two questions entered at once would stack their buttons and each take the other's answer.
    NodeWalker::Enter(*Graph().FindByIndex(targets.front().index));
}

void C_HTeleportToAnswerNode::Validate(ValidationReport& report) const {
    const std::vector<Target> targets = Targets();
    if (targets.empty()) {
        report.Error(*this, "No dialog Node selected");
        return;
    }
    for (const Target& target : targets) {
        const BaseNode* node = Graph().FindByIndex(target.index);
        if (node->Data().name == node->Data().kind->DefaultAssetName()) {
            report.Error(*this, "Not renamed Node in C_DTeleportCycleAnswerNode");
        }
    }
    // Starting at the second element is valid because the empty list has returned above.
    for (auto ignored = targets.begin() + 1; ignored != targets.end(); ++ignored) {
        report.Error(*this, std::string(ignored->field) + " is never entered: the teleport enters only " +
                                std::string(targets.front().field));
    }
}

} // namespace varmo
