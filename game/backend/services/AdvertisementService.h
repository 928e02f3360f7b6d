#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "game/model/AdsShowResult.h"
#include "game/model/AdvertisementType.h"
#include "platform/ads/AdMediation.h"
#include "platform/device/AppInfo.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class SettingsStore;
}

namespace varmo {

class ErrorService;
class IAnalytics;

// The game's side of the ad mediation service. It initialises the service once, keeps one ad of each
// kind cached, turns a show into an awaitable AdsShowResult, reports views and clicks to analytics and
// passes on the outcome of consent requests. One show is pending at a time and its first result stands.
// It registers itself as the service's listener and unregisters when it goes, so a later service (after
// a sign-out) is the only one that hears. Main thread only.
class AdvertisementService : public engine::AsyncOwner,
                             public platform::AdInitializationListener,
                             public platform::InterstitialAdListener,
                             public platform::RewardedVideoAdListener {
public:
    // The stored settings that hold the mediation account's application key of each platform.
    static constexpr const char* AndroidAppKeySetting = "ads_app_key_android";
    static constexpr const char* IosAppKeySetting = "ads_app_key_ios";
    // A show whose ad is not reported on screen within this time fails.
    static constexpr double StartTimeoutSeconds = 7.0;
    // The frame rate an ad show runs at on Android.
    static constexpr int AdFrameRate = 30;
    // The show label that pays crystals; its views are not counted as book views.
    static constexpr const char* CrystalLabel = "crystal";

    // Raised whenever an interstitial or rewarded video finished loading, successfully or not.
    static engine::Event<> OnAdsTryToLoad;
    // Raised with the outcome of a consent-information request (true = succeeded).
    static engine::Event<bool> OnConsentInfoUpdate;

    // The current book's name and its "chapter" entry as text, for the view and click events.
    using BookPosition = std::function<std::pair<std::string, std::string>()>;

    struct Services {
        platform::AdMediation& mediation;
        ErrorService& errorService;
        IAnalytics& analytics;
        const platform::SettingsStore& settings;
        platform::AppInfo appInfo;
        BookPosition bookPosition;
    };

    // Initialises the mediation service.
    explicit AdvertisementService(Services services);
    ~AdvertisementService() override;
    AdvertisementService(const AdvertisementService&) = delete;
    AdvertisementService& operator=(const AdvertisementService&) = delete;

    engine::Task<AdsShowResult> ShowAd(AdvertisementType type, std::string label);
    // A type outside the three kinds does nothing.
    void LoadAd(AdvertisementType type);
    // Asks the consent manager for an update of the consent information; OnConsentInfoUpdate tells.
    void ShowPrivacyOptionsHandler();
    // False only when the connectivity check finds the device offline.
    engine::Task<bool> TestConnection();

    void OnInitializationFinished(std::vector<std::string> errors) override;
    void OnInterstitialLoaded(bool isPrecache) override;
    void OnInterstitialFailedToLoad() override;
    void OnInterstitialShowFailed() override;
    void OnInterstitialShown() override;
    void OnInterstitialClosed() override;
    void OnInterstitialClicked() override;
    void OnInterstitialExpired() override;
    void OnRewardedVideoLoaded(bool isPrecache) override;
    void OnRewardedVideoFailedToLoad() override;
    void OnRewardedVideoShowFailed() override;
    void OnRewardedVideoShown() override;
    void OnRewardedVideoFinished(double amount, std::string name) override;
    void OnRewardedVideoClosed(bool finished) override;
    void OnRewardedVideoExpired() override;
    void OnRewardedVideoClicked() override;

private:
    // The one show waiting for its result.
    struct PendingShow {
        platform::AdKind kind;
        engine::CompletionSource<AdsShowResult> result;
    };

    std::string AppKey() const;
    engine::Task<AdsShowResult> RunShow();
    // Hands the result to the pending show of that kind, if one waits and has no result yet. Failures from a
    // load or an expiry pass onlyBeforeStart: they reach a show whose ad has not come on screen.
    void CompleteShow(platform::AdKind kind, AdsShowResult result, bool onlyBeforeStart = false);
    engine::Task<> AdFailed(std::string message, platform::AdKind kind, bool reported);
    void AdClicked();
    std::vector<std::string> BookEventValues(const std::string& label) const;

    Services _services;
    std::optional<PendingShow> _tcs;
    std::string _addEventName;
    bool _adStarted = false;
    engine::Event<>::ScopedSubscription _consentUpdated;
    engine::Event<std::string>::ScopedSubscription _consentFailed;
};

} // namespace varmo
