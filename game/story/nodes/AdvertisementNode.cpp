/*
 * Runs the ad break as small coroutines around one completion source. Parse either leaves directly
 * or opens the sponsors' pop-up and listens to its two buttons, whose paths both end in Finish.
 * The booster path runs RewardedFlow, which waits in AdFlow on `_adTCS` while TryShowAd and
 * HandleError hand over to each other through the retry listener, until EndAdFlow completes the
 * source. `_pressed` guards the buttons and `_finished` guards the exit.
 */
#include "game/story/nodes/AdvertisementNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/backend/AdBonus.h"
#include "game/backend/NetworkManager.h"
#include "game/backend/services/AdvertisementService.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/model/EnumName.h"
#include "game/story/ChapterGraph.h"
#include "game/story/NodeParser.h"

#include <exception>

namespace varmo {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* target = button.Get()) {
        target->SetInteractable(interactable);
    }
}

} // namespace

E_EAdvertisementNode::E_EAdvertisementNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    gameAdType = Fields().Get<GameAdType>("gameAdType", gameAdType);
}

void E_EAdvertisementNode::Parse() {
    // Looked up first because the resume point below is taken from the link's target. Without a
    // link there is no such node, and the saved point is left as it was.
    const DialogGraphLink* exit = Data().Follow("exit");
    if (!exit) {
        NextNode("exit");
        return;
    }
    BaseNode::Parse();
    // The break is never the resume point: a reopened chapter goes on after it.
    PlayerPrefsHandler::Store().SetInt(PlayerPrefsHandler::CURRENT_NODE_INT(),
                                       Graph().NodeAt(exit->node).index);

    if (gameAdType != GameAdType::AdSponsorsPopUp) {
        NextNode("exit");
        return;
    }
    const ParseEntry& scene = NodeParser::sceneData;
    // Both flags are cleared on each visit; left set from an earlier one, they would make the
    // buttons and Finish do nothing.
    _pressed = false;
    _finished = false;
    SetShown(scene.sponsorsThanksPopUp, true);
    SetInteractable(scene.sponsorThanksButton, true);
    SetInteractable(scene.sponsorBoosterButton, true);
    if (engine::Button* thanks = scene.sponsorThanksButton.Get()) {
        _thanksListener = thanks->onClick().SubscribeScoped([this] {
            // exchange sets the flag and returns its old value, so the test passes on the first
            // press only, whichever button it was.
            if (!std::exchange(_pressed, true)) {
                Finish();
            }
        });
    }
    if (engine::Button* booster = scene.sponsorBoosterButton.Get()) {
        _boosterListener = booster->onClick().SubscribeScoped([this] {
            if (std::exchange(_pressed, true)) {
                return;
            }
            SetInteractable(NodeParser::sceneData.sponsorThanksButton, false);
            SetInteractable(NodeParser::sceneData.sponsorBoosterButton, false);
            const engine::Task<> flow = RewardedFlow();
        });
    }
    // With neither button nobody could ever close the break, so it ends here. One button is enough
    // to keep it open.
    if (!scene.sponsorThanksButton && !scene.sponsorBoosterButton) {
        engine::Log::Error(Describe() + ": the chapter scene has no sponsors' pop-up; the break is skipped");
        Finish();
    }
}

engine::Task<> E_EAdvertisementNode::RewardedFlow() {
    const engine::Task<> flow = AdFlow(BoosterLabel, AdvertisementType::Rewarded);
    co_await flow;
    // The failure is caught here so that Finish below still runs and the reader is not held in the
    // break.
    try {
        const engine::Task<> credit =
            NetworkManager::NM()->AddDatabaseEntryValuteAsync("crystal", AdBonus::Crystals());
        co_await credit;
    } catch (const std::exception& error) {
        engine::Log::Error(Describe() + ": the ad bonus could not be credited: " + error.what());
    }
    Finish();
}

engine::Task<> E_EAdvertisementNode::AdFlow(std::string label, AdvertisementType type) {
    // A fresh source for each flow, since a completed one cannot be waited on again. It must
    // exist, and its task be taken, before TryShowAd, which may end the flow before it returns.
    _adTCS.emplace();
    _adCode = std::move(label);
    _adType = type;
    _errorCount = 0;
    engine::Log::Info(_adCode + " " + std::string(EnumValueName(type)));
    const engine::Task<bool> over = _adTCS->GetTask();
    const engine::Task<> first = TryShowAd();
    co_await over;
}

engine::Task<> E_EAdvertisementNode::TryShowAd() {
    // Drops a retry still waiting, so that a load attempt during this show cannot start a second
    // one.
    _retryListener.Reset();
    engine::Log::Info("TryShowAd");
    const engine::Task<AdsShowResult> show = NetworkManager::NM()->ShowAd(_adType, _adCode);
    const AdsShowResult result = co_await show;
    engine::Log::Info("TryShowAd1");
    if (result == AdsShowResult::Failed) {
        engine::Log::Info("TryShowAdFailed");
        const engine::Task<> handling = HandleError();
        co_return;
    }
    engine::Log::Info("TryShowAd2");
    EndAdFlow();
    NetworkManager::NM()->LoadAd(_adType);
}

engine::Task<> E_EAdvertisementNode::HandleError() {
    engine::Log::Error("varmo - Ad Failed");
    ++_errorCount;
    // The count starts at 0 in AdFlow, so failures 1 and 2 go on to the connection test, and
    // failure 3 gives up without it.
    if (_errorCount >= MostFailures) {
        ShowAdError();
        co_return;
    }
    const engine::Task<bool> check = NetworkManager::NM()->TestConnection();
    const bool online = co_await check;
    if (!online) {
        ShowAdError();
        co_return;
    }
    // Subscribed before LoadAd, so that an event raised during that call is not missed.
    _retryListener = AdvertisementService::OnAdsTryToLoad.SubscribeScoped([this] {
        _retryListener.Reset();
        const engine::Task<> retry = TryShowAd();
    });
    NetworkManager::NM()->LoadAd(_adType);
}

void E_EAdvertisementNode::ShowAdError() {
    SetShown(NodeParser::sceneData.adErrorPopUp, true);
    EndAdFlow();
}

void E_EAdvertisementNode::EndAdFlow() {
    // TrySetResult tolerates a source that is already completed, and the optional is empty until
    // the first AdFlow.
    if (_adTCS) {
        _adTCS->TrySetResult(true);
    }
}

void E_EAdvertisementNode::Finish() {
    if (std::exchange(_finished, true)) {
        return;
    }
    SetShown(NodeParser::sceneData.sponsorsThanksPopUp, false);
    // The listeners go before NextNode, so no button or retry can call into this node once the
    // story has moved on.
    DropListeners();
    NextNode("exit");
}

void E_EAdvertisementNode::DropListeners() {
    _thanksListener.Reset();
    _boosterListener.Reset();
    _retryListener.Reset();
}

void E_EAdvertisementNode::DisableActions() {
    BaseNode::DisableActions();
    DropListeners();
}

} // namespace varmo
