#pragma once

#include "engine/core/Ref.h"
#include "game/model/AnswerOption.h"
#include "game/model/EmotionEnum.h"
#include "game/model/MonologueState.h"
#include "game/story/graph/GraphLimits.h"
#include "game/story/nodes/BaseNode.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varmo {

class Choice;

// The machinery every answer node shares: one button per answer under the question, the chapter's record
// of taken answers (a taken answer is offered at price 0 next time), the wait for the accepted answer and
// the way out by that answer's port. A kind shows its question and speaker in Parse and slides the speaker
// out in LeaveSpeaker.
//
// Only an answer offered by this visit's own buttons is taken: a raise by a button of another question (a
// payment finishing late, a stale button) or with a port the button was not given is logged and the node
// keeps waiting. After the first answer taken the node no longer listens, so a second one is ignored.
class AnswerNode : public BaseNode {
public:
    // The port of answer i is this prefix followed by i.
    static constexpr std::string_view AnswerPortPrefix = "Answers ";
    // Flags of a node live in one positive 32-bit element of the chapter's list.
    static constexpr std::size_t MaximumAnswers = GraphLimits::MaximumAnswers;

    // Throws ContentFormatError naming the node for more answers than the record can flag.
    AnswerNode(const DialogGraphNode& data, const ChapterGraph& graph);

    // The port name of an answer, and the answer index of a port name: the whole integer after the first
    // blank; none when there is no such integer.
    static std::string AnswerPort(std::size_t answer);
    static std::optional<int> AnswerIndex(std::string_view port);

    std::optional<std::string> GetText() const override { return dialogLine; }
    std::optional<std::vector<std::string>> GetRegularText() const override;
    // "wrong answer price in " and "wrong answer id in ", each followed by the asset name.
    void Validate(ValidationReport& report) const override;
    void TrimText() override;
    MonologueState GetMonologueState() const override { return monologueState; }
    std::optional<std::vector<std::string>> GetOutputs() const override;
    bool HasMonologueMultiple() const override { return true; }
    void SetAnswerId(int id) override;
    int AnswerId() const override { return answerId; }

    std::string dialogLine;
    int answerId = -1;
    std::vector<AnswerOption> Answers;
    EmotionEnum emotion = EmotionEnum::Normal;
    MonologueState monologueState = MonologueState::NoMonologue;

protected:
    // The first steps of every kind's Parse: the resume point, the wait on the answer, taps on the stage off,
    // the buttons. False (the chapter abandoned) when the scene cannot show buttons.
    bool EnterQuestion();
    // Places one button per shown answer, a taken answer at price 0.
    virtual void SpawnAnswers();
    // Whether this visit offers the answer; every answer by default.
    virtual bool Shows(std::size_t /*answer*/) const { return true; }
    // Places the button of one answer, offered as given, with the answer's own port.
    void SpawnAnswer(AnswerOption offered, std::size_t answer);
    // What an accepted answer does: by default it is flagged, the question cleared and the node left by the
    // answer's port.
    virtual void TakeAnswer(int answer, const std::string& port);
    // Removes the buttons and the balance and gives taps back to the stage.
    void ClearQuestion();
    // Reports the answer, slides the speaker out and leaves by the port once the interface has faded.
    void LeaveBy(int answer, const std::string& port);
    // Slides the question's speaker out once the answer is taken.
    virtual void LeaveSpeaker() = 0;

private:
    void WaitForAnswer();
    void OnAnswered(const std::string& port);
    void RemoveAnswerButtons();

    // The buttons of the current visit.
    std::vector<engine::Ref<Choice>> _buttons;
};

// The main character asks; the question is shown as its thought.
class C_AMcAnswerNode : public AnswerNode {
public:
    C_AMcAnswerNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    std::string GetMonologueNodeType() const override { return "MC"; }

protected:
    void LeaveSpeaker() override;
};

// A non-player character asks, spoken or thought, from its side of the stage.
class C_INpcAnswerNode : public AnswerNode {
public:
    C_INpcAnswerNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    std::optional<std::vector<std::string>> GetRegularText() const override;
    std::string GetMonologueNodeType() const override;

    std::string npcName;
    int npcId = 0;
    bool left = false;
    bool outline = false;
    bool npcMind = false;
    bool customized = false;
    std::string altName;
    std::string dressName;
    int dressId = 0;
    std::string hairName;
    int hairId = 0;
    std::string accessoryName;
    int accessoryId = 0;

protected:
    void LeaveSpeaker() override;

private:
    float _direction = 0.0f;
    float _characterShift = 0.0f;
};

// A place of the chapter's answer record without a question: records the resume point and moves on.
class H_IEmptyAnswerNode : public BaseNode {
public:
    H_IEmptyAnswerNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    void Validate(ValidationReport& report) const override;
    void SetAnswerId(int id) override;
    int AnswerId() const override { return answerId; }

    int answerId = -1;
    // Kept for the authoring tool.
    int answersCount = 0;
};

} // namespace varmo
