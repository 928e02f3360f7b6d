/*
 * Puts a countdown on the main character's question. Parse lets the base class open the question,
 * then hands the seconds and the default answer to the ChoicesWithTimer on the answer place and
 * shows the clock. TakeAnswer hides the clock before the base class handles the answer.
 */
#include "game/story/nodes/TimedAnswerNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/story/NodeParser.h"
#include "game/story/answers/ChoicesWithTimer.h"
#include "game/story/nodes/ValidationReport.h"

namespace varmo {
namespace {

void ShowTimer(bool shown) {
    if (engine::GameObject* timer = NodeParser::sceneData.timer.Get()) {
        timer->SetActive(shown);
    }
}

} // namespace

C_BMcAnswerTimerNode::C_BMcAnswerTimerNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : C_AMcAnswerNode(data, graph) {
    pickedAnswerId = Fields().Get<int>("pickedAnswerId");
}

void C_BMcAnswerTimerNode::Parse() {
    C_AMcAnswerNode::Parse();
    // The base step can return without a question waiting for an answer; a countdown started then
    // would run for nothing.
    if (!IsWaiting()) {
        return;
    }
    // Subscribed after the node, so on an answer the node's handler runs first.
    ChoicesWithTimer* countdown =
        NodeParser::sceneData.choicePlace->gameObject().GetComponent<ChoicesWithTimer>();
    if (!countdown) {
        engine::Log::Error(Describe() + ": the scene has no countdown; the question waits for a tap");
        return;
    }
    countdown->SetTimer(seconds, pickedAnswerId);
    ShowTimer(true);
}

void C_BMcAnswerTimerNode::Validate(ValidationReport& report) const {
    C_AMcAnswerNode::Validate(report);
    // With no answers, every id is reported, because even 0 is not below the size.
    if (pickedAnswerId < 0 || static_cast<std::size_t>(pickedAnswerId) >= Answers.size()) {
        report.Error(*this, "wrong answer picked in " + Data().name);
    }
}

void C_BMcAnswerTimerNode::TakeAnswer(int answer, const std::string& port) {
    ShowTimer(false);
    C_AMcAnswerNode::TakeAnswer(answer, port);
}

} // namespace varmo
