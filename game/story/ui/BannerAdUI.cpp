/*
 * Ties the banner to this component's lifetime by showing it in Awake and hiding it in OnDestroy.
 * The mediation pointer is not owned and, unless null, must outlive the component.
 */
#include "game/story/ui/BannerAdUI.h"

#include "platform/ads/AdMediation.h"

namespace varmo {

BannerAdUI::BannerAdUI(engine::GameObject& owner, platform::AdMediation* mediation)
    : engine::Behaviour(owner), _mediation(mediation) {}

void BannerAdUI::Awake() {
    ShowBaner();
}

void BannerAdUI::OnDestroy() {
    HideBannerAd();
}

void BannerAdUI::ShowBaner() {
    if (_mediation) {
        _mediation->ShowBanner(platform::AdMediation::BannerStyle);
    }
}

void BannerAdUI::HideBannerAd() {
    if (_mediation) {
        _mediation->HideBanner(platform::AdMediation::BannerStyle);
    }
}

} // namespace varmo
