#pragma once

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/model/EmotionEnum.h"
#include "game/model/MonologueState.h"
#include "game/story/nodes/BaseNode.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace varmo {

struct NpcEntry;

// What the eight speech kinds share: a line (or a picture) stays up until the reader taps, which leaves by
// "exit", or presses back, which leaves by "entry" and so replays the node before.
class SpeechNode : public BaseNode {
public:
    using BaseNode::BaseNode;

    // Records the resume point, waits for the tap, then shows the kind's line.
    void Parse() final;
    bool LeavesByEntry() const final { return true; }

protected:
    // The kind's own steps on entering, after the wait has started.
    virtual void Enter() = 0;
    // The kind's way out; it ends in NextNode with the port, at once or after an animation.
    virtual void Leave(const std::string& port) = 0;

private:
    void NodeFinished(const std::string& port);
};

// A line of the main character, spoken or thought; the two kinds differ only in their text box.
class McSpeechNode : public SpeechNode {
public:
    McSpeechNode(const DialogGraphNode& data, const ChapterGraph& graph);

    std::optional<std::string> GetText() const override { return dialogLine; }
    void TrimText() override;
    std::string GetMonologueNodeType() const override { return "MC"; }
    MonologueState GetMonologueState() const override { return monologueState; }

    std::string dialogLine;
    EmotionEnum emotion = EmotionEnum::Normal;
    MonologueState monologueState = MonologueState::NoMonologue;

protected:
    void Enter() override;
    void Leave(const std::string& port) override;
    // The text box the line is shown in.
    virtual engine::Ref<engine::GameObject>& Anchor(ParseEntry& scene) const = 0;
};

// The main character speaks.
class A_AMcDialogNode : public McSpeechNode {
public:
    using McSpeechNode::McSpeechNode;

protected:
    engine::Ref<engine::GameObject>& Anchor(ParseEntry& scene) const override;
};

// The main character thinks.
class A_CMcMindNode : public McSpeechNode {
public:
    using McSpeechNode::McSpeechNode;

protected:
    engine::Ref<engine::GameObject>& Anchor(ParseEntry& scene) const override;
};

// A line or thought of a non-player character, standing on the left or the right; the plain and the
// customisable kinds differ in the list their id points into and in how the rig draws them.
class NpcSpeechNode : public SpeechNode {
public:
    NpcSpeechNode(const DialogGraphNode& data, const ChapterGraph& graph, bool customized);

    std::optional<std::string> GetText() const override { return dialogLine; }
    std::optional<std::vector<std::string>> GetRegularText() const override;
    void TrimText() override;
    std::string GetMonologueNodeType() const override;
    MonologueState GetMonologueState() const override { return monologueState; }

    std::string npcName;
    int npcId = 0;
    std::string dialogLine;
    bool left = false;
    bool outline = false;
    bool npcMind = false;
    std::string altName;
    EmotionEnum emotion = EmotionEnum::Normal;
    std::string dressName;
    int dressId = 0;
    std::string hairName;
    int hairId = 0;
    std::string accessoryName;
    int accessoryId = 0;
    MonologueState monologueState = MonologueState::NoMonologue;

protected:
    void Enter() override;
    void Leave(const std::string& port) override;

private:
    const bool _customized;
    float _direction = 0.0f;
    float _characterShift = 0.0f;
    // Whether this visit put the character on stage (its id names one), so leaving slides it out.
    bool _shown = false;
};

// A plain non-player character (npcData).
class A_BNpcDialogNode : public NpcSpeechNode {
public:
    A_BNpcDialogNode(const DialogGraphNode& data, const ChapterGraph& graph) : NpcSpeechNode(data, graph, false) {}
};

// A customisable non-player character (npcCustomizedData).
class A_ECnpcDialogNode : public NpcSpeechNode {
public:
    A_ECnpcDialogNode(const DialogGraphNode& data, const ChapterGraph& graph) : NpcSpeechNode(data, graph, true) {}
};

// The narrator's line.
class A_DStorytellerNode : public SpeechNode {
public:
    A_DStorytellerNode(const DialogGraphNode& data, const ChapterGraph& graph);

    std::optional<std::string> GetText() const override { return dialogLine; }
    void TrimText() override;
    std::string GetMonologueNodeType() const override { return "STORY"; }

    std::string dialogLine;

protected:
    void Enter() override;
    void Leave(const std::string& port) override;
};

// A character on stage without a line: no text box, only the slide in and out.
class A_FCharacterNoWordsNode : public SpeechNode {
public:
    // The length of the slide out, waited before moving on.
    static constexpr double slideSeconds = 0.175;

    A_FCharacterNoWordsNode(const DialogGraphNode& data, const ChapterGraph& graph);

    std::string GetMonologueNodeType() const override;
    MonologueState GetMonologueState() const override { return monologueState; }

    std::string npcName;
    int npcId = 0;
    bool isHero = false;
    bool left = false;
    bool outline = false;
    bool customized = false;
    EmotionEnum emotion = EmotionEnum::Normal;
    std::string dressName;
    int dressId = 0;
    std::string hairName;
    int hairId = 0;
    std::string accessoryName;
    int accessoryId = 0;
    MonologueState monologueState = MonologueState::NoMonologue;

protected:
    void Enter() override;
    void Leave(const std::string& port) override;

private:
    engine::Task<> MoveOnAfterSlide(std::string port);

    float _direction = 0.0f;
    // The rig shown this visit; empty when the node's id names no character.
    engine::Ref<engine::GameObject> _character;
    float _characterShift = 0.0f;
};

// A text card over a background picture.
class A_GTextOnBGNode : public SpeechNode {
public:
    // The stage's fade to the card's picture.
    static constexpr float backgroundSeconds = 2.0f;

    A_GTextOnBGNode(const DialogGraphNode& data, const ChapterGraph& graph);

    std::optional<std::vector<std::string>> GetRegularText() const override;
    void NameStagePictures(StagePictureIds& ids) const override;
    std::string GetMonologueNodeType() const override { return "STORY"; }

    std::string headerLine;
    std::string dialogLine;
    std::string subLine;
    std::string backgroundName;
    int backgroundId = 0;

protected:
    void Enter() override;
    void Leave(const std::string& port) override;
};

// A tip: a narrator-box line under a coloured header.
class H_ETipsNode : public SpeechNode {
public:
    H_ETipsNode(const DialogGraphNode& data, const ChapterGraph& graph);

    std::optional<std::string> GetText() const override { return dialogLine; }
    std::optional<std::vector<std::string>> GetRegularText() const override;
    // "Empty tips" for a tip without a line, "Empty color" for a transparent header colour.
    void Validate(ValidationReport& report) const override;
    void TrimText() override;
    std::string GetMonologueNodeType() const override { return "STORY"; }

    // The name label's text: the translated header in the tip's colour.
    std::string Header() const;

    std::string dialogLine;
    engine::Color color{216.0f / 255.0f, 70.0f / 255.0f, 70.0f / 255.0f, 1.0f};
    std::string headerText;

protected:
    void Enter() override;
    void Leave(const std::string& port) override;
};

} // namespace varmo
