#pragma once

#include "engine/async/Task.h"
#include "game/model/ReactionIcon.h"
#include "game/model/ReactionTypeEnum.h"
#include "game/stage/BackgroundShowingDirection.h"
#include "game/stage/EffectType.h"
#include "game/stage/SpecialEffectType.h"
#include "game/story/nodes/BaseNode.h"

#include <functional>
#include <string>

namespace varmo {

class CameraController;

// A node that hands one job to the stage and moves on by "exit" when the stage reports it done with
// CameraController::NodeFinished. It subscribes before it starts the job: a job without a fade reports
// itself done inside the call.
class StageWaitNode : public BaseNode {
public:
    using BaseNode::BaseNode;

protected:
    // Waits on the stage finishing the job that start begins; with showInterface the chapter interface comes
    // back when it has. Without a stage the job is logged as skipped and the node moves on at once.
    void StageWait(const std::function<void(CameraController&)>& start, bool showInterface = true);
};

// Changes the stage background under a fade of its colour and moves on when the stage reports the change
// done. The stage cast (interface and both characters) is hidden meanwhile; the interface comes back after.
class B_ABackgroundChangeNode : public StageWaitNode {
public:
    B_ABackgroundChangeNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    void Validate(ValidationReport& report) const override;
    void NameStagePictures(StagePictureIds& ids) const override;
    std::string GetMonologueNodeType() const override { return "STORY"; }

    std::string backgroundName;
    // Position in the chapter's background list.
    int backgroundId = 0;
    float time = 4.0f;
    // The background's x on stage; the stage takes it cut to a whole number toward zero.
    float cameraPosition = 0.0f;
    EffectType effectType = EffectType::Blackout;
};

// Pans the background to a new x and moves on when the pan ends; the interface comes back after it.
class B_BBackgroundMoveNode : public BaseNode {
public:
    B_BBackgroundMoveNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    void Validate(ValidationReport& report) const override;
    std::string GetMonologueNodeType() const override { return "STORY"; }

    // Cut toward zero by the stage.
    float xPos = 0.0f;
    float yPos = 0.0f;
    int scale = 1;
    // Seconds per six stage units.
    float speedRatio = 1.0f;

private:
    engine::Task<> Move();
};

// Shows the whole panorama: a pan to the edge the direction starts from, then to the end point. A reader who
// turned background animation off ("animation_background" not 1) skips it.
class B_CBackgroundShowNode : public StageWaitNode {
public:
    B_CBackgroundShowNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    void Validate(ValidationReport& report) const override;
    std::string GetMonologueNodeType() const override { return "STORY"; }

    BackgroundShowingDirection direction = BackgroundShowingDirection::LeftToRight;
    float speedRatio = 1.0f;
    // Cut toward zero by the stage.
    float endPoint = 0.0f;
};

// Shows a full-screen art under a fade, waits for a tap (or the back control), takes it down under the same
// fade and moves on. It never becomes the resume point: a chapter closed on the art reopens on the node
// before it, which leads here again.
class B_DArtShowNode : public BaseNode {
public:
    B_DArtShowNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    void NameStagePictures(StagePictureIds& ids) const override;
    std::string GetMonologueNodeType() const override { return "STORY"; }

    std::string artName;
    // Position in the chapter's art list.
    int artId = 0;
    float time = 4.0f;
    EffectType effectType = EffectType::Blackout;

private:
    engine::Task<> Show();
    engine::Task<> Hide();
};

// Puts an effect background (a plain fill by its number) on stage under a fade and stores it.
class B_ESetEffectBackgroundNode : public StageWaitNode {
public:
    B_ESetEffectBackgroundNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    void Validate(ValidationReport& report) const override;
    std::string GetMonologueNodeType() const override { return "STORY"; }

    float time = 4.0f;
    EffectType effectType = EffectType::Blackout;
    // Its number selects the effect background.
    EffectType backgroundType = EffectType::Blackout;
};

// A fade to black or white and back. hideUI true keeps the interface and both characters on screen during
// it; false hides them, and only the interface comes back after.
class E_AEffectBackgroundNode : public StageWaitNode {
public:
    E_AEffectBackgroundNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    void Validate(ValidationReport& report) const override;
    std::string GetMonologueNodeType() const override { return "STORY"; }

    float time = 4.0f;
    EffectType effectType = EffectType::Blackout;
    bool hideUI = false;
};

// Blurs the background or clears it, and moves on at once.
class E_BBlurBackgroundNode : public BaseNode {
public:
    E_BBlurBackgroundNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;

    bool on = false;
};

// Plays a special effect (bleed, shake, vibration) and moves on when it has ended; the interface stays as
// it is.
class E_CVisualEffectNode : public StageWaitNode {
public:
    E_CVisualEffectNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    void Validate(ValidationReport& report) const override;

    float time = 4.0f;
    SpecialEffectType effectType = SpecialEffectType::BleedBorder;
};

// A non-player character's reaction on the reaction strip, which slides in and out by itself; the story
// moves on in the same step.
class E_DReactionNPCNode : public BaseNode {
public:
    E_DReactionNPCNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    std::optional<std::string> GetText() const override { return dialogLine; }
    void TrimText() override;
    void Validate(ValidationReport& report) const override;

    // Translation key.
    std::string dialogLine;
    ReactionTypeEnum reactionType = ReactionTypeEnum::None;
    ReactionIcon reactionIcon = ReactionIcon::Sad;
    int statId = 0;
};

} // namespace varmo
