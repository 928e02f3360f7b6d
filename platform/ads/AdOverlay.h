#pragma once

#include "engine/core/Ref.h"
#include "platform/ads/AdScreens.h"

namespace engine {
class GameObject;
}

namespace platform {

// The simulated ads as the reader sees them, drawn over every scene and kept across scene loads: a
// full-screen ad with a countdown, a skip control and a close control once it has run; a banner bar at the
// bottom of the screen; the consent form with accept and decline. Objects are made when first needed, in
// the running application.
class AdOverlay : public AdScreens {
public:
    // Above every scene's interface and pop-ups.
    static constexpr int BannerSortingOrder = 900;
    static constexpr int AdSortingOrder = 1000;
    static constexpr int ConsentSortingOrder = 1100;
    static constexpr float BannerHeight = 150.0f;

    AdOverlay() = default;
    ~AdOverlay() override;
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    void ShowAd(AdKind kind, double lengthSeconds, std::function<void()> clicked,
                std::function<void(bool watchedToEnd)> closed) override;
    void SetBannerShown(bool shown) override;
    void ShowConsentForm(std::function<void(bool accepted)> answered) override;

private:
    engine::Ref<engine::GameObject> _ad;
    engine::Ref<engine::GameObject> _banner;
    engine::Ref<engine::GameObject> _consent;
};

} // namespace platform
