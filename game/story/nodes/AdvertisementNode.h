#pragma once

#include "engine/async/CompletionSource.h"
#include "engine/events/Event.h"
#include "game/model/AdvertisementType.h"
#include "game/model/GameAdType.h"
#include "game/story/nodes/BaseNode.h"

#include <optional>
#include <string>

namespace varmo {

// An ad break. OnlyAd (and the unnamed value 1) moves straight on; AdSponsorsPopUp shows the sponsors'
// thank-you pop-up, from which the reader goes on at once or watches a rewarded video for a crystal
// bonus. A failed show is tried again at the ad service's next load attempt while the device is online;
// the third failure, or an offline device, shows the ad-error pop-up. The bonus is credited whenever the
// video flow is over. The node records the node after it as the resume point, so a reopened chapter
// never lands on the break again, and it leaves exactly once: the first press turns both buttons off.
class E_EAdvertisementNode : public BaseNode {
public:
    // Failed shows after which the flow gives up.
    static constexpr int MostFailures = 3;
    static constexpr const char* BoosterLabel = "booster";

    E_EAdvertisementNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    void DisableActions() override;
    std::string GetMonologueNodeType() const override { return "STORY"; }

    GameAdType gameAdType = GameAdType::OnlyAd;

private:
    engine::Task<> RewardedFlow();
    engine::Task<> AdFlow(std::string label, AdvertisementType type);
    engine::Task<> TryShowAd();
    engine::Task<> HandleError();
    void EndAdFlow();
    void ShowAdError();
    void Finish();
    void DropListeners();

    int _errorCount = 0;
    std::optional<engine::CompletionSource<bool>> _adTCS;
    std::string _adCode;
    AdvertisementType _adType = AdvertisementType::Rewarded;
    bool _pressed = false;
    bool _finished = false;
    engine::Event<>::ScopedSubscription _thanksListener;
    engine::Event<>::ScopedSubscription _boosterListener;
    engine::Event<>::ScopedSubscription _retryListener;
};

} // namespace varmo
