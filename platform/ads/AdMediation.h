#pragma once

#include "engine/events/Event.h"
#include "platform/ads/AdListeners.h"

#include <string>
#include <vector>

namespace platform {

// The ad kinds the mediation service serves.
enum class AdKind { Interstitial, RewardedVideo, Banner };

// What a consent-information request sends.
struct ConsentRequest {
    std::string appKey;
    bool tagForUnderAgeOfConsent = false;
    std::string sdkName;
    std::string sdkVersion;
};

// The ad mediation service: initialisation, one cached ad per kind, full-screen shows and the banner, and
// its consent manager. Reports reach the registered listeners on the main thread; a listener that goes away
// unregisters itself first. Main thread only.
class AdMediation {
public:
    // The banner's show style: the bottom of the screen.
    static constexpr int BannerStyle = 2;

    virtual ~AdMediation() = default;

    virtual void SetTesting(bool testing) = 0;
    virtual void SetAutoCache(AdKind kind, bool autoCache) = 0;
    virtual void SetUseSafeArea(bool useSafeArea) = 0;
    // Starts the service for these kinds; the listener hears once when it has.
    virtual void Initialize(const std::string& appKey, const std::vector<AdKind>& kinds,
                            AdInitializationListener& listener) = 0;
    // Null removes the current one.
    virtual void SetInterstitialListener(InterstitialAdListener* listener) = 0;
    virtual void SetRewardedVideoListener(RewardedVideoAdListener* listener) = 0;
    // Drops each registration that names one of these (initialisation, interstitial, rewarded video).
    virtual void Unregister(const AdInitializationListener* initialization,
                            const InterstitialAdListener* interstitial,
                            const RewardedVideoAdListener* rewardedVideo) = 0;

    // Loads one ad of the kind unless one is loaded or loading.
    virtual void Cache(AdKind kind) = 0;
    virtual bool IsLoaded(AdKind kind) const = 0;
    // Shows the loaded interstitial or rewarded video; the listener hears how it went.
    virtual void Show(AdKind kind) = 0;
    virtual void ShowBanner(int style) = 0;
    virtual void HideBanner(int style) = 0;

    virtual std::string SdkName() const = 0;
    virtual std::string SdkVersion() const = 0;

    // The consent manager: a request ends in exactly one of the two events.
    virtual void RequestConsentInfoUpdate(const ConsentRequest& request) = 0;
    engine::Event<>& ConsentInfoUpdated() { return _consentInfoUpdated; }
    engine::Event<std::string>& ConsentInfoUpdateFailed() { return _consentInfoUpdateFailed; }

private:
    engine::Event<> _consentInfoUpdated;
    engine::Event<std::string> _consentInfoUpdateFailed;
};

} // namespace platform
