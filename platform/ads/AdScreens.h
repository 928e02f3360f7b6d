#pragma once

#include "platform/ads/AdMediation.h"

#include <functional>

namespace platform {

// Where the simulated mediation service shows its ads to a person: the full-screen ad, the banner bar and
// the consent form. Each answer callback runs at most once.
class AdScreens {
public:
    virtual ~AdScreens() = default;

    // Shows a full-screen ad of that many seconds; closed(true) once the person closes it after the end,
    // closed(false) when they skip it before.
    virtual void ShowAd(AdKind kind, double lengthSeconds, std::function<void()> clicked,
                        std::function<void(bool watchedToEnd)> closed) = 0;
    virtual void SetBannerShown(bool shown) = 0;
    virtual void ShowConsentForm(std::function<void(bool accepted)> answered) = 0;
};

} // namespace platform
