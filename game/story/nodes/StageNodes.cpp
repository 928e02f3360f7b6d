#include "game/story/nodes/StageNodes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/stage/CameraController.h"
#include "game/stage/NpcController.h"
#include "game/stage/PlayerController.h"
#include "game/story/NodeParser.h"
#include "game/story/nodes/StageCast.h"
#include "game/story/nodes/ValidationReport.h"

#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>

namespace varmo {
namespace {

constexpr float timeLimit = 10.0f;

template <class Target> void SetActive(const engine::Ref<Target>& target, bool active) {
    if (Target* found = target.Get()) {
        if constexpr (std::is_same_v<Target, engine::GameObject>) {
            found->SetActive(active);
        } else {
            found->gameObject().SetActive(active);
        }
    }
}

} // namespace

B_ABackgroundChangeNode::B_ABackgroundChangeNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    backgroundName = fields.Get<std::string>("backgroundName");
    backgroundId = fields.Get<int>("backgroundId");
    time = fields.Get<float>("time", time);
    cameraPosition = fields.Get<float>("cameraPosition");
    effectType = fields.Get<EffectType>("effectType", effectType);
}

void B_ABackgroundChangeNode::Parse() {
    BaseNode::Parse();
    ParseEntry& scene = NodeParser::sceneData;
    HideStageCast(scene);
    CameraController* camera = scene.camera.Get();
    if (!camera) {
        engine::Log::Error(Describe() + ": the scene has no stage; the background stays");
        BackgroundChanged();
        return;
    }
    // Subscribed first: a change without a fade reports itself done inside the call.
    WaitFor(CameraController::NodeFinished, std::function<void()>([this] { BackgroundChanged(); }));
    camera->ChangeBackground(effectType, backgroundId, time, StagePosition(*this, cameraPosition), false,
                             true);
}

void B_ABackgroundChangeNode::BackgroundChanged() {
    SetActive(NodeParser::sceneData.gameUI, true);
    NextNode("exit");
}

void B_ABackgroundChangeNode::Validate(ValidationReport& report) const {
    if (cameraPosition < -StagePositionLimit || cameraPosition > StagePositionLimit) {
        report.Error(*this, "Wrong background position in " + Data().name);
    }
    if (time < 0.0f || time > timeLimit) {
        report.Error(*this, "Wrong time scale in " + Data().name + " ");
    }
}

} // namespace varmo
