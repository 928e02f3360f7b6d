#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/async/Task.h"
#include "platform/ads/AdMediation.h"

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class AdScreens;
class SettingsStore;

// The ad mediation service of this machine: a simulator whose fill, latencies and show outcomes are set
// per kind and per show, running on game time. With screens it shows each ad to the reader, who skips or
// closes it, and the consent form once per install (the answer is kept in the settings); without screens,
// or for a show queued with QueueShow, it follows the show script. Tests script it on a manual clock.
class SimulatedAdMediation : public AdMediation, public engine::AsyncOwner {
public:
    // The stored setting that remembers the reader's consent answer (1 accepted, 0 declined).
    static constexpr const char* ConsentSetting = "ads_consent";
    // The reward a finished rewarded video reports.
    static constexpr double RewardAmount = 1.0;
    static constexpr const char* RewardName = "reward";

    struct KindScript {
        // Whether a load finds an ad.
        bool fill = true;
        double loadSeconds = 0.5;
        // A loaded ad that is not shown in time expires; none: never.
        std::optional<double> expiresAfter;
    };

    struct ShowScript {
        enum class Outcome { WatchedToEnd, ClosedEarly, ShowFailed };
        // Seconds from the request to the report that the ad is on screen; none: it never is.
        std::optional<double> shownAfter = 0.2;
        // Seconds from the request to the ad's end (or to the show failure).
        double endsAfter = 10.0;
        Outcome outcome = Outcome::WatchedToEnd;
        bool clicked = false;
    };

    explicit SimulatedAdMediation(SettingsStore& settings, AdScreens* screens = nullptr);
    ~SimulatedAdMediation() override;

    void SetTesting(bool testing) override { _testing = testing; }
    void SetAutoCache(AdKind kind, bool autoCache) override;
    void SetUseSafeArea(bool useSafeArea) override { _useSafeArea = useSafeArea; }
    void Initialize(const std::string& appKey, const std::vector<AdKind>& kinds,
                    AdInitializationListener& listener) override;
    void SetInterstitialListener(InterstitialAdListener* listener) override { _interstitial = listener; }
    void SetRewardedVideoListener(RewardedVideoAdListener* listener) override { _rewarded = listener; }
    void Unregister(const AdInitializationListener* initialization,
                    const InterstitialAdListener* interstitial,
                    const RewardedVideoAdListener* rewardedVideo) override;
    void Cache(AdKind kind) override;
    bool IsLoaded(AdKind kind) const override;
    void Show(AdKind kind) override;
    void ShowBanner(int style) override;
    void HideBanner(int style) override;
    std::string SdkName() const override { return "simulated-mediation"; }
    std::string SdkVersion() const override { return "1.0.0"; }
    void RequestConsentInfoUpdate(const ConsentRequest& request) override;

    // The script of a kind; change it before the loads it should govern.
    KindScript& Script(AdKind kind) { return _kinds[Slot(kind)].script; }
    // The next show follows this script (queued shows go first, in order); shows without one follow
    // defaultShow, or the reader when there are screens.
    void QueueShow(ShowScript script) { _queuedShows.push_back(script); }
    ShowScript defaultShow;
    double initializationSeconds = 0.2;
    std::vector<std::string> initializationErrors;
    // Whether consent requests succeed, and the cause of a failure.
    bool consentSucceeds = true;
    std::string consentFailure = "the consent service cannot be reached";

    // The loaded ad of the kind expires now.
    void Expire(AdKind kind);

    // What the service was asked, for tests.
    bool Testing() const { return _testing; }
    bool UsesSafeArea() const { return _useSafeArea; }
    bool AutoCache(AdKind kind) const { return _kinds[Slot(kind)].autoCache; }
    const std::string& AppKey() const { return _appKey; }
    int CacheRequests(AdKind kind) const { return _kinds[Slot(kind)].cacheRequests; }
    int ShowRequests(AdKind kind) const { return _kinds[Slot(kind)].showRequests; }
    bool BannerShown() const { return _bannerRequested && _kinds[Slot(AdKind::Banner)].loaded; }
    int ConsentRequests() const { return _consentRequests; }
    const ConsentRequest& LastConsentRequest() const { return _lastConsentRequest; }

private:
    struct KindState {
        KindScript script;
        bool autoCache = true;
        bool loaded = false;
        bool loading = false;
        // Counts the loads, so that an expiry timer of an ad already shown does nothing.
        int loadNumber = 0;
        int cacheRequests = 0;
        int showRequests = 0;
    };

    static std::size_t Slot(AdKind kind) { return static_cast<std::size_t>(kind); }
    engine::Task<> FinishInitialization(AdInitializationListener* listener);
    engine::Task<> Load(AdKind kind);
    engine::Task<> ExpireLater(AdKind kind, int loadNumber, double seconds);
    engine::Task<> PlayScript(AdKind kind, ShowScript script);
    engine::Task<> ShowToReader(AdKind kind);
    engine::Task<> AnswerConsent(bool succeeded);
    void ReportLoaded(AdKind kind, bool filled);
    void ReportShowFailed(AdKind kind);
    void ReportShown(AdKind kind);
    void ReportClicked(AdKind kind);
    void ReportClosed(AdKind kind, bool watchedToEnd);
    void UpdateBanner();

    SettingsStore& _settings;
    AdScreens* _screens;
    std::array<KindState, 3> _kinds;
    std::deque<ShowScript> _queuedShows;
    AdInitializationListener* _initialization = nullptr;
    InterstitialAdListener* _interstitial = nullptr;
    RewardedVideoAdListener* _rewarded = nullptr;
    std::string _appKey;
    bool _testing = false;
    bool _useSafeArea = true;
    bool _bannerRequested = false;
    bool _consentFormOpen = false;
    int _consentRequests = 0;
    ConsentRequest _lastConsentRequest;
};

} // namespace platform
