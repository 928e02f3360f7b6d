/*
 * Unlocks the achievement asynchronously, then either leaves by "exit" at once or hands control to
 * the pop-up and leaves when it is closed. Parse only starts Unlock, and Unlock makes the exit on
 * both paths, so Parse itself must not call NextNode.
 */
#include "game/story/nodes/AchievementNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/backend/NetworkManager.h"
#include "game/story/NodeParser.h"
#include "game/story/nodes/StageCast.h"
#include "game/story/popup/AchievementPopUp.h"

#include <exception>
#include <functional>

namespace varmo {

H_FAchievementNode::H_FAchievementNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    showUI = fields.Get<bool>("showUI");
    achievementId = fields.Get<std::string>("achievementId");
}

void H_FAchievementNode::Parse() {
    BaseNode::Parse();
    Unlock();
}

engine::Task<> H_FAchievementNode::Unlock() {
    auto unlock = NetworkManager::NM()->UnlockAchievementState(achievementId);
    try {
        co_await unlock;
    } catch (const std::exception& error) {
        engine::Log::Error(Describe() + ": the achievement " + achievementId +
                           " was not unlocked: " + error.what());
    }
    // The scene is read after the await, so the pop-up is the one present once the unlock has
    // ended.
    ParseEntry& scene = NodeParser::sceneData;
    AchievementPopUp* popUp = scene.achievementPopUp.Get();
    if (!showUI || !popUp) {
        if (showUI) {
            engine::Log::Error(Describe() + ": the scene has no achievement pop-up; the story goes on");
        }
        NextNode("exit");
        co_return;
    }
    // Subscribed first: an achievement the pop-up does not know closes it inside the call.
    WaitFor(AchievementPopUp::OnItemShownClicked, std::function<void()>([this] {
                // The interface is turned on again before the exit, so that the next node starts
                // with it visible.
                if (engine::GameObject* ui = NodeParser::sceneData.gameUI.Get()) {
                    ui->SetActive(true);
                }
                NextNode("exit");
            }));
    HideStageCast(scene);
    // This stays the last step, because the exit may already have run by the time the call
    // returns.
    popUp->SetData(achievementId);
}

} // namespace varmo
