#pragma once

#include "engine/core/Behaviour.h"

namespace platform {
class AdMediation;
}

namespace varmo {

// The banner slot of the chapter screen: the banner is shown when the slot is created, and hidden by the
// controls that end a chapter and always when the slot goes with its scene. Each operation is one call of
// the ad mediation service; without one (a scene built without ads) nothing happens.
class BannerAdUI : public engine::Behaviour {
public:
    BannerAdUI(engine::GameObject& owner, platform::AdMediation* mediation);

    void ShowBaner();
    void HideBannerAd();

    void Awake() override;
    void OnDestroy() override;

private:
    platform::AdMediation* _mediation;
};

} // namespace varmo
