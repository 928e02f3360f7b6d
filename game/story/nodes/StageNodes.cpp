/*
 * Runs the story nodes that change the stage: backgrounds, art, fades, blur, special effects and
 * reaction strips. A constructor copies the node's authored fields, Parse starts the work on the
 * shared NodeParser::sceneData, and each node finally leaves by "exit". Camera jobs are waited for
 * in two ways: StageWait listens for the CameraController::NodeFinished signal, while the move and
 * art nodes are coroutines that await the camera's own task. A missing stage does not stop the
 * chapter, since the nodes skip the camera work and go on. Validate checks authored values
 * separately, and Parse does not repeat its range checks.
 */
#include "game/story/nodes/StageNodes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/stage/CameraController.h"
#include "game/stage/NpcController.h"
#include "game/stage/PlayerController.h"
#include "game/story/NodeParser.h"
#include "game/story/nodes/StageCast.h"
#include "game/story/nodes/ValidationReport.h"
#include "game/story/ui/NpcEmotionReaction.h"

#include <functional>
#include <type_traits>

namespace varmo {
namespace {

// These limits are used by the Validate methods only. At run time StagePosition guards just the
// int range, so a position of 20 is reported by validation but still reaches the camera as 20.
constexpr float backgroundPositionLimit = 12.0f;
constexpr float showEndLimit = 8.0f;
constexpr float timeLimit = 10.0f;

// An empty reference is skipped, so callers need no check of their own. The constexpr branch
// compiles only the call that fits Target: a game object is switched directly, a component through
// the object it sits on.
template <class Target> void SetActive(const engine::Ref<Target>& target, bool active) {
    if (Target* found = target.Get()) {
        if constexpr (std::is_same_v<Target, engine::GameObject>) {
            found->SetActive(active);
        } else {
            found->gameObject().SetActive(active);
        }
    }
}

// Both ends are allowed: with a limit of 12, both -12 and 12 pass and 12.5 is reported.
void CheckPosition(ValidationReport& report, const BaseNode& node, float position, float limit) {
    if (position < -limit || position > limit) {
        report.Error(node, "Wrong background position in " + node.Data().name);
    }
}

// Times and speed ratios share the range and the message.
void CheckTime(ValidationReport& report, const BaseNode& node, float time) {
    // Zero and 10 themselves pass, so an instant change is valid; -0.1 and 10.5 are reported.
    if (time < 0.0f || time > timeLimit) {
        report.Error(node, "Wrong time scale in " + node.Data().name + " ");
    }
}

} // namespace

// --- the stage wait ----------------------------------------------------------------------------------------

void StageWaitNode::StageWait(const std::function<void(CameraController&)>& start, bool showInterface) {
    // Shared by the normal end and the path without a stage, so both leave the same way. It
    // captures by value because the wait keeps it after StageWait has returned; the node itself is
    // held only by pointer and must live until the signal comes.
    const auto finished = [this, showInterface] {
        // Only the interface is brought back. Rigs that Parse has hidden are left hidden here.
        if (showInterface) {
            SetActive(NodeParser::sceneData.gameUI, true);
        }
        NextNode("exit");
    };
    CameraController* camera = NodeParser::sceneData.camera.Get();
    // With no camera nothing would raise the signal and the chapter would stall on this node, so
    // the ending runs at once. The start callback is never called on this path.
    if (!camera) {
        engine::Log::Error(Describe() + ": the scene has no stage; the stage job is skipped");
        finished();
        return;
    }
    // The wait is set up before the job starts, so a job that reports its end from inside start is
    // still heard.
    WaitFor(CameraController::NodeFinished, std::function<void()>(finished));
    start(*camera);
}

// --- background change -------------------------------------------------------------------------------------

B_ABackgroundChangeNode::B_ABackgroundChangeNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : StageWaitNode(data, graph) {
    const NodeFields fields = Fields();
    backgroundName = fields.Get<std::string>("backgroundName");
    backgroundId = fields.Get<int>("backgroundId");
    // The member's current value goes in as the second argument before it is assigned, so time and
    // effectType need initial values in the class. The other constructors here use the same
    // pattern.
    time = fields.Get<float>("time", time);
    cameraPosition = fields.Get<float>("cameraPosition");
    effectType = fields.Get<EffectType>("effectType", effectType);
}

void B_ABackgroundChangeNode::Parse() {
    BaseNode::Parse();
    SetStageCastActive(NodeParser::sceneData, false);
    // Cut toward zero before the camera sees it: 3.7 becomes 3 and -3.7 becomes -3.
    const int position = StagePosition(*this, cameraPosition);
    StageWait([this, position](CameraController& camera) {
        camera.ChangeBackground(effectType, backgroundId, time, position, false, true);
    });
}

void B_ABackgroundChangeNode::Validate(ValidationReport& report) const {
    CheckPosition(report, *this, cameraPosition, backgroundPositionLimit);
    CheckTime(report, *this, time);
}

// --- background move ---------------------------------------------------------------------------------------

B_BBackgroundMoveNode::B_BBackgroundMoveNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    xPos = fields.Get<float>("xPos");
    yPos = fields.Get<float>("yPos");
    scale = fields.Get<int>("scale", scale);
    speedRatio = fields.Get<float>("speedRatio", speedRatio);
}

void B_BBackgroundMoveNode::Parse() {
    BaseNode::Parse();
    // The returned task is dropped, so Parse returns without waiting for the move to end; Move
    // itself calls NextNode.
    Move();
}

// The coroutine uses the node's members after it resumes, so the node has to stay alive until the
// move is over.
engine::Task<> B_BBackgroundMoveNode::Move() {
    ParseEntry& scene = NodeParser::sceneData;
    SetStageCastActive(scene, false);
    if (CameraController* camera = scene.camera.Get()) {
        // Nobody awaits Move, so an exception leaving it would find no handler in Parse. It is
        // logged here, and the steps below still bring back the interface and leave the node.
        try {
            auto move = camera->MoveBackground(StagePosition(*this, xPos), speedRatio);
            co_await move;
        } catch (const std::exception& error) {
            engine::Log::Error(Describe() + ": the background move failed: " + error.what());
        }
    } else {
        engine::Log::Error(Describe() + ": the scene has no stage; the background stays");
    }
    SetActive(NodeParser::sceneData.gameUI, true);
    NextNode("exit");
}

void B_BBackgroundMoveNode::Validate(ValidationReport& report) const {
    CheckPosition(report, *this, xPos, backgroundPositionLimit);
    CheckTime(report, *this, speedRatio);
}

// --- background show ---------------------------------------------------------------------------------------

B_CBackgroundShowNode::B_CBackgroundShowNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : StageWaitNode(data, graph) {
    const NodeFields fields = Fields();
    direction = fields.Get<BackgroundShowingDirection>("direction", direction);
    speedRatio = fields.Get<float>("speedRatio", speedRatio);
    endPoint = fields.Get<float>("endPoint");
}

void B_CBackgroundShowNode::Parse() {
    BaseNode::Parse();
    // The default of 1 means the show plays when the setting was never stored; a stored value
    // other than 1 skips it. The test stands before the cast is hidden, so the early exit has
    // nothing to restore, yet after the base Parse, so the node still counts as visited for
    // resuming.
    if (PlayerPrefsHandler::Store().GetInt(PlayerPrefsHandler::ANIMATION_BACKGROUND_INT, 1) != 1) {
        NextNode("exit");
        return;
    }
    const int end = StagePosition(*this, endPoint);
    StageWait([this, end](CameraController& camera) {
        // Hidden inside the callback, so the cast stays on screen if there is no stage to show.
        SetStageCastActive(NodeParser::sceneData, false);
        camera.ShowBackground(end, speedRatio, direction);
    });
}

void B_CBackgroundShowNode::Validate(ValidationReport& report) const {
    CheckPosition(report, *this, endPoint, showEndLimit);
    CheckTime(report, *this, speedRatio);
}

// --- art ---------------------------------------------------------------------------------------------------

B_DArtShowNode::B_DArtShowNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    artName = fields.Get<std::string>("artName");
    artId = fields.Get<int>("artId");
    time = fields.Get<float>("time", time);
    effectType = fields.Get<EffectType>("effectType", effectType);
}

void B_DArtShowNode::Parse() {
    // No base Parse: the resume point stays on the node before, which leads back here.
    Show();
}

// First half of the art node: it fades the art in and then arms the tap that starts Hide. A failed
// or skipped fade still ends in that wait, so the node stays until the reader taps.
engine::Task<> B_DArtShowNode::Show() {
    ParseEntry& scene = NodeParser::sceneData;
    HideStageCast(scene);
    // The visual interface stays off for the whole time the art is up, and Hide turns it on again.
    // The chapter interface, by contrast, returns as soon as the fade-in ends.
    SetActive(scene.visualUI, false);
    if (CameraController* camera = scene.camera.Get()) {
        try {
            auto show = camera->ShowArt(effectType, artId, time);
            co_await show;
        } catch (const std::exception& error) {
            engine::Log::Error(Describe() + ": the art could not be shown: " + error.what());
        }
    } else {
        engine::Log::Error(Describe() + ": the scene has no stage; the art is skipped");
    }
    SetActive(NodeParser::sceneData.gameUI, true);
    // Only now: a tap during the fade-in reaches nobody.
    WaitFor(NodeParser::InputClicked,
            std::function<void(std::string)>([this](const std::string&) { Hide(); }));
}

engine::Task<> B_DArtShowNode::Hide() {
    SetActive(NodeParser::sceneData.gameUI, false);
    // A missing stage is not logged again, as Show has already done so; the node then goes
    // straight to restoring the interface.
    if (CameraController* camera = NodeParser::sceneData.camera.Get()) {
        try {
            auto hide = camera->UnShowArt(effectType, time);
            co_await hide;
        } catch (const std::exception& error) {
            engine::Log::Error(Describe() + ": the art could not be taken down: " + error.what());
        }
    }
    // Reached after success, failure or a missing stage alike, so both interfaces are back before
    // the next node starts.
    SetActive(NodeParser::sceneData.gameUI, true);
    SetActive(NodeParser::sceneData.visualUI, true);
    NextNode("exit");
}

// --- effect background -------------------------------------------------------------------------------------

B_ESetEffectBackgroundNode::B_ESetEffectBackgroundNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : StageWaitNode(data, graph) {
    const NodeFields fields = Fields();
    time = fields.Get<float>("time", time);
    effectType = fields.Get<EffectType>("effectType", effectType);
    backgroundType = fields.Get<EffectType>("backgroundType", backgroundType);
}

void B_ESetEffectBackgroundNode::Parse() {
    BaseNode::Parse();
    SetStageCastActive(NodeParser::sceneData, false);
    StageWait([this](CameraController& camera) {
        // Uses the same camera call as B_ABackgroundChangeNode, but passes the number of the
        // backgroundType enumerator as the id, a fixed position of 0, and true as the fifth
        // argument. The enumerators' numeric values therefore matter here.
        camera.ChangeBackground(effectType, static_cast<int>(backgroundType), time, 0, true, true);
    });
}

void B_ESetEffectBackgroundNode::Validate(ValidationReport& report) const {
    CheckTime(report, *this, time);
}

// --- fade --------------------------------------------------------------------------------------------------

E_AEffectBackgroundNode::E_AEffectBackgroundNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : StageWaitNode(data, graph) {
    const NodeFields fields = Fields();
    time = fields.Get<float>("time", time);
    effectType = fields.Get<EffectType>("effectType", effectType);
    hideUI = fields.Get<bool>("hideUI");
}

void E_AEffectBackgroundNode::Parse() {
    BaseNode::Parse();
    // Named the other way round in the content: true keeps the cast on screen.
    SetStageCastActive(NodeParser::sceneData, hideUI);
    // Whatever hideUI says, the end of the wait follows StageWait's default for the interface, as
    // no second argument is given.
    StageWait([this](CameraController& camera) { camera.SetEffect(effectType, time); });
}

void E_AEffectBackgroundNode::Validate(ValidationReport& report) const {
    CheckTime(report, *this, time);
}

// --- blur --------------------------------------------------------------------------------------------------

E_BBlurBackgroundNode::E_BBlurBackgroundNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    on = Fields().Get<bool>("on");
}

void E_BBlurBackgroundNode::Parse() {
    BaseNode::Parse();
    // Blurring is not waited for: the node leaves in the same call, and without a stage it simply
    // moves on without a log entry.
    if (CameraController* camera = NodeParser::sceneData.camera.Get()) {
        camera->BlurBackground(on);
    }
    NextNode("exit");
}

// --- special effect ----------------------------------------------------------------------------------------

E_CVisualEffectNode::E_CVisualEffectNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : StageWaitNode(data, graph) {
    const NodeFields fields = Fields();
    time = fields.Get<float>("time", time);
    effectType = fields.Get<SpecialEffectType>("effectType", effectType);
}

void E_CVisualEffectNode::Parse() {
    BaseNode::Parse();
    // Passing false leaves the interface as it was when the effect ends. This node does not hide
    // the cast, so there is nothing to bring back.
    StageWait([this](CameraController& camera) { camera.SetSpecialEffect(effectType, time); }, false);
}

void E_CVisualEffectNode::Validate(ValidationReport& report) const {
    CheckTime(report, *this, time);
}

// --- reaction ----------------------------------------------------------------------------------------------

E_DReactionNPCNode::E_DReactionNPCNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    dialogLine = fields.Get<std::string>("dialogLine");
    reactionType = fields.Get<ReactionTypeEnum>("reactionType", reactionType);
    reactionIcon = fields.Get<ReactionIcon>("reactionIcon", reactionIcon);
    statId = fields.Get<int>("statId");
}

void E_DReactionNPCNode::Parse() {
    BaseNode::Parse();
    ParseEntry& scene = NodeParser::sceneData;
    engine::GameObject* strip = scene.reactionSnackBar.Get();
    // Both the strip object and its component must be present; if either is missing, the reaction
    // is logged and dropped and the story continues.
    NpcEmotionReaction* reaction = strip ? strip->GetComponent<NpcEmotionReaction>() : nullptr;
    if (reaction) {
        // Translation comes first and name variables are replaced in its result, so the variables
        // have to survive in the translated text.
        const std::string text =
            ChangeNameVariables(DataConvertExtentions::TranslateNodeText(dialogLine, index));
        // The strip is filled before it is switched on, so it does not appear with the previous
        // reaction's content.
        reaction->SetEmotion(reactionType, reactionIcon, statId, text);
        strip->SetActive(true);
    } else {
        engine::Log::Error(Describe() + ": the scene has no reaction strip; the reaction is not shown");
    }
    // The node does not wait for the strip, so the next node starts while the reaction may still
    // be showing.
    NextNode("exit");
}

void E_DReactionNPCNode::TrimText() {
    dialogLine = DataConvertExtentions::Trimmed(dialogLine);
}

void E_DReactionNPCNode::Validate(ValidationReport& report) const {
    // Only a line of zero length is reported; one made up of spaces passes this test as it stands.
    if (dialogLine.empty()) {
        report.Error(*this, "Empty reaction");
    }
}

} // namespace varmo
