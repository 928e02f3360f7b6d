/*
 * Hands the screen to the set-up panel and takes it back when the look editor reports its end.
 * Parse hides the game interface, starts the panel and returns; the rest happens in Finish, which
 * the editor's end event triggers and which leaves by "exit" once the achievement, the analytics
 * and the tutorial flag are dealt with.
 */
#include "game/story/nodes/PlayerSetUpNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/story/NodeParser.h"
#include "game/story/customization/CustomizationController.h"
#include "game/story/customization/CustomizationPlayButton.h"
#include "game/story/playersetup/PlayerSetUpStart.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace varmo {
namespace {

void ShowGameUI() {
    if (engine::GameObject* ui = NodeParser::sceneData.gameUI.Get()) {
        ui->SetActive(true);
    }
}

} // namespace

H_DPlayerSetUpNode::H_DPlayerSetUpNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    hideName = Fields().Get<bool>("hideName");
}

void H_DPlayerSetUpNode::Parse() {
    BaseNode::Parse();
    ParseEntry& scene = NodeParser::sceneData;
    PlayerSetUpStart* panel = scene.characterSettingPanel.Get();
    if (!panel || !scene.customizationController) {
        engine::Log::Error(Describe() + ": the scene has no set-up panel or look editor; the story goes on");
        // Without the panel or the editor the end event could not be expected, and waiting for it
        // would hold the story here.
        NextNode("exit");
        return;
    }
    // The handler is dropped before it runs, so the end of a later editor of the chapter cannot finish
    // this set-up a second time.
    WaitFor(CustomizationController::OnCustomizationEnd, std::function<void()>([this] { Finish(); }));
    if (engine::GameObject* ui = scene.gameUI.Get()) {
        ui->SetActive(false);
    }
    panel->StartSetUp(hideName);
    if (CustomizationPlayButton* play = scene.customizationPlayButton.Get()) {
        play->SetOnboarding();
    }
}

engine::Task<> H_DPlayerSetUpNode::Finish() {
    NetworkManager& network = *NetworkManager::NM();
    auto unlock = network.UnlockAchievementState("FirstCustomization");
    try {
        // A failed unlock is only logged, because the interface is still hidden and the lines
        // below must run to bring it back.
        co_await unlock;
    } catch (const std::exception& error) {
        engine::Log::Error(Describe() + ": the set-up achievement was not unlocked: " + error.what());
    }
    platform::SettingsStore& settings = PlayerPrefsHandler::Store();
    // Read before the flag is set below: the tutorial event goes out only while the stored value
    // is 0, so a repeated set-up does not send it again.
    if (settings.GetInt(PlayerPrefsHandler::TUTORIAL_INT, 0) == 0) {
        network.SendAnalyticEvent(AnalyticEventType::Tutorial, {"true", "1"});
    }
    settings.SetInt(PlayerPrefsHandler::TUTORIAL_INT, 1);
    // Taken as optional text, so a chapter that was not filled in is sent as an empty string.
    std::optional<std::string> chapter;
    network.GetDatabaseEntry(network.GetBookName() + "chapter", chapter);
    network.SendAnalyticEvent(AnalyticEventType::CharacterCompleted,
                              {network.GetBookName(), chapter.value_or("")});
    ShowGameUI();
    NextNode("exit");
}

} // namespace varmo
