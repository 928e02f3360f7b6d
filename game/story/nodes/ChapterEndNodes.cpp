/*
 * Closes a chapter with its reward panel, and changes the reader's crystal or lamp balance during
 * the story. Both nodes read their fields in the constructor and do their work in Parse, after the
 * base class's Parse. The closing node leaves when the panel raises its reward event, or at once
 * when the scene has no panel. The balance node hands over to a coroutine that leaves only after
 * the change, and a possible lamp refill, has been awaited. A missing panel or a failed write is
 * logged and the chapter still moves on.
 */
#include "game/story/nodes/ChapterEndNodes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/backend/NetworkManager.h"
#include "game/stage/CameraController.h"
#include "game/story/NodeParser.h"
#include "game/story/ending/ChapterFinishedPanel.h"
#include "game/story/ending/RewardText.h"
#include "game/story/nodes/StageCast.h"
#include "game/story/nodes/StagePictureIds.h"
#include "game/story/nodes/ValidationReport.h"

#include <exception>
#include <functional>

namespace varmo {
H_BChapterFinishedNode::H_BChapterFinishedNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    backgroundPosition = fields.Get<float>("backgroundPosition");
    backgroundName = fields.Get<std::string>("backgroundName");
    backgroundId = fields.Get<int>("backgroundId");
    completeBonus = fields.Get<int>("completeBonus", completeBonus);
}

void H_BChapterFinishedNode::NameStagePictures(StagePictureIds& ids) const {
    ids.backgrounds.insert(backgroundId);
}

void H_BChapterFinishedNode::Parse() {
    BaseNode::Parse();
    ParseEntry& scene = NodeParser::sceneData;
    // Done before the panel is looked for, so the closing background appears even when the chapter
    // has to end without a panel.
    if (CameraController* camera = scene.camera.Get()) {
        camera->ChangeBackground(EffectType::Whiteout, backgroundId, 0.0f,
                                 StagePosition(*this, backgroundPosition), false, true);
    }
    engine::GameObject* panel = scene.chapterFinishedPanel.Get();
    RewardText* reward = scene.rewardText.Get();
    // Without the panel nothing would raise the reward event, so the node has to leave by itself
    // here.
    if (!panel || !reward) {
        engine::Log::Error(Describe() + ": the scene has no chapter-end panel; the chapter ends without it");
        NextNode("exit");
        return;
    }
    reward->SetReward(completeBonus);
    // The wait is set up before the panel is activated, so an event raised as soon as it opens
    // still finds its listener.
    WaitFor(ChapterFinishedPanel::ChapterRewardGot, std::function<void()>([this] { NextNode("exit"); }));
    panel->SetActive(true);
    HideStageCast(scene);

    NetworkManager& network = *NetworkManager::NM();
    std::optional<std::string> chapter;
    network.GetDatabaseEntry(network.GetBookName() + "chapter", chapter);
    // When no chapter entry is read, the event is still sent, with an empty string in its place.
    network.SendAnalyticEvent(AnalyticEventType::ChapterEnd, {network.GetBookName(), chapter.value_or("")});
}

void H_BChapterFinishedNode::Validate(ValidationReport& report) const {
    // The limit itself is allowed on both sides; only positions beyond it are reported.
    if (backgroundPosition < -StagePositionLimit || backgroundPosition > StagePositionLimit) {
        report.Error(*this, "Wrong background position in " + Data().name);
    }
}

H_CStatisticChangeValueNode::H_CStatisticChangeValueNode(const DialogGraphNode& data,
                                                         const ChapterGraph& graph)
    : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    statisticType = fields.Get<StatisticType>("statisticType", statisticType);
    value = fields.Get<int>("value");
}

void H_CStatisticChangeValueNode::Parse() {
    BaseNode::Parse();
    ChangeValue();
}

engine::Task<> H_CStatisticChangeValueNode::ChangeValue() {
    NetworkManager& network = *NetworkManager::NM();
    const std::string currency = statisticType == StatisticType::Crystal ? "crystal" : "lamp";
    auto change = network.AddDatabaseEntryValuteAsync(currency, value);
    try {
        co_await change;
    } catch (const std::exception& error) {
        engine::Log::Error(Describe() + ": the " + currency + " balance did not change: " + error.what());
    }
    // The lamp balance is read back rather than computed, so the test below sees the stored value,
    // also after a failed change. A lamp step of -1 on a balance of 1 reads 0 and refills; on a
    // balance of 3 it reads 2 and does not. A crystal step never refills, whatever the lamp
    // balance.
    int lamps = 0;
    network.GetDatabaseEntry("lamp", lamps);
    if (statisticType == StatisticType::Lamp && lamps == 0) {
        co_await RefillFreeLamps();
    }
    // Reached after success and failure alike, because both awaits catch their errors.
    NextNode("exit");
}

engine::Task<> H_CStatisticChangeValueNode::RefillFreeLamps() {
    auto refill = NetworkManager::NM()->RefillFreeLamps();
    try {
        co_await refill;
    } catch (const std::exception& error) {
        engine::Log::Error(Describe() + ": the free lamps were not refilled: " + error.what());
    }
}

void H_CStatisticChangeValueNode::Validate(ValidationReport& /*report*/) const {
    // Lamp nodes take one lamp; another amount is allowed but unusual.
    if (statisticType == StatisticType::Lamp && value != -1) {
        // Written to the log and not to the report, so an unusual amount does not count as a
        // content error.
        engine::Log::Warning(Describe() + ": Not -1 lamp changing in D_FStatisticChangeValueNode");
    }
}

} // namespace varmo
