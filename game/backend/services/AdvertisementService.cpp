/*
 * Runs one ad show at a time over a callback-driven mediation service and gives the caller an
 * awaitable result. ShowAd fills _tcs and starts the ad, RunShow waits, and the listener callbacks
 * answer through CompleteShow, which checks the ad kind before it settles anything. _adStarted
 * links the two sides: the shown callbacks set it, and it decides whether the start timeout, a
 * failed load or an expiry may still fail the show. Automatic caching is switched off, so the
 * callbacks themselves request the next ad.
 */
#include "game/backend/services/AdvertisementService.h"

#include "engine/async/Awaitables.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/backend/IAnalytics.h"
#include "game/backend/services/ErrorService.h"
#include "platform/settings/SettingsStore.h"

namespace varmo {

namespace {

using platform::AdKind;

// Banner is initialised and cached with the others, but ShownKind does not pick it for a show.
constexpr std::array<AdKind, 3> InitializedKinds = {AdKind::Interstitial, AdKind::RewardedVideo,
                                                    AdKind::Banner};

// Everything but Rewarded is shown as an interstitial, so a show asked for with Banner also waits
// for the interstitial callbacks.
AdKind ShownKind(AdvertisementType type) {
    return type == AdvertisementType::Rewarded ? AdKind::RewardedVideo : AdKind::Interstitial;
}

// Gives the timer the same result type as a show, so that WhenAny can race the two. RunShow looks
// at which task finished first and does not read this Failed value.
engine::Task<AdsShowResult> TimeOut(double seconds) {
    co_await engine::Delay(seconds);
    co_return AdsShowResult::Failed;
}

} // namespace

// Static, so subscriptions to these events outlast a service that is replaced by a new one.
engine::Event<> AdvertisementService::OnAdsTryToLoad;
engine::Event<bool> AdvertisementService::OnConsentInfoUpdate;

AdvertisementService::AdvertisementService(Services services) : _services(std::move(services)) {
    platform::AdMediation& mediation = _services.mediation;
    mediation.SetTesting(_services.appInfo.developmentBuild);
    // Must be off for each kind because this class requests its ads itself, first in
    // OnInitializationFinished and later from the show and failure callbacks.
    for (AdKind kind : InitializedKinds) {
        mediation.SetAutoCache(kind, false);
    }
    mediation.Initialize(AppKey(), {InitializedKinds.begin(), InitializedKinds.end()}, *this);
    mediation.SetInterstitialListener(this);
    mediation.SetRewardedVideoListener(this);
    mediation.SetUseSafeArea(false);
}

AdvertisementService::~AdvertisementService() {
    // The object is passed once for each listener role it holds: initialisation, interstitial and
    // rewarded video.
    _services.mediation.Unregister(this, this, this);
}

std::string AdvertisementService::AppKey() const {
    switch (_services.appInfo.platform) {
    case platform::PlatformKind::Android:
        return _services.settings.GetString(AndroidAppKeySetting);
    case platform::PlatformKind::IPhone:
        return _services.settings.GetString(IosAppKeySetting);
    default:
        return {};
    }
}

engine::Task<AdsShowResult> AdvertisementService::ShowAd(AdvertisementType type, std::string label) {
    // This refusal comes before the frame rate and the click label are touched, so the show
    // already running keeps both.
    if (_tcs) {
        engine::Log::Error("varmo - an ad show was asked for while another one is pending");
        co_return AdsShowResult::Failed;
    }
    // The old rate is read before it is lowered and is put back after either outcome below: an
    // Android game running at 60 shows the ad at 30 and returns to 60.
    const bool android = _services.appInfo.platform == platform::PlatformKind::Android;
    const int frameRate = engine::Application::Current().TargetFrameRate();
    if (android) {
        engine::Application::Current().SetTargetFrameRate(AdFrameRate);
    }
    const AdKind kind = ShownKind(type);
    engine::Log::Info("ShowAd");
    // Not cleared when the show ends, so a click reported after the result is in still counts
    // under this label.
    _addEventName = label;
    _tcs.emplace(PendingShow{kind, {}});
    engine::Log::Info("ShowAd1");

    AdsShowResult result = AdsShowResult::Failed;
    // With nothing loaded no ad is started, and the slot is freed here because RunShow, which
    // otherwise frees it, is not reached.
    if (!_services.mediation.IsLoaded(kind)) {
        engine::Log::Info("NOT LOADED");
        _tcs.reset();
    } else {
        engine::Log::Info("ShowAd2");
        // Reset before Show: a shown callback arriving during that call would otherwise have its
        // flag wiped, and the timeout could then fail an ad already on screen.
        _adStarted = false;
        _services.mediation.Show(kind);
        const engine::Task<AdsShowResult> show = RunShow();
        result = co_await show;
        // A Skipped show is reported as a view just like a Finished one. Book and chapter are read
        // now, after the ad, not when the show was asked for.
        if (result != AdsShowResult::Failed && label != CrystalLabel) {
            _services.analytics.SendAnalyticEvent(AnalyticEventType::AdViewBook, BookEventValues(label));
        }
    }
    if (android) {
        engine::Application::Current().SetTargetFrameRate(frameRate);
    }
    co_return result;
}

// Races the show's result against the start timeout, then frees the slot for the next show. If the
// ad appears after 3 seconds and closes after 30, the timer wins at 7, but _adStarted is true by
// then, so the wait goes on until the result arrives.
engine::Task<AdsShowResult> AdvertisementService::RunShow() {
    const engine::Task<AdsShowResult> completion = _tcs->result.GetTask();
    const engine::Task<std::size_t> first =
        engine::WhenAny<AdsShowResult>({completion, TimeOut(StartTimeoutSeconds)});
    const std::size_t winner = co_await first;
    // Index 1 is the timer. The completion is checked as well, because a result may have been set
    // by the time this coroutine resumes, and that result then counts.
    if (winner == 1 && !_adStarted && !completion.IsCompleted()) {
        engine::Log::Error("Ad did not start in time");
        // The ad was taken from the cache; without a new one every later show would find nothing loaded.
        _services.mediation.Cache(_tcs->kind);
        _tcs.reset();
        co_return AdsShowResult::Failed;
    }
    const AdsShowResult result = co_await completion;
    _tcs.reset();
    co_return result;
}

void AdvertisementService::CompleteShow(AdKind kind, AdsShowResult result, bool onlyBeforeStart) {
    if (!_tcs || _tcs->kind != kind || (onlyBeforeStart && _adStarted)) {
        return;
    }
    _tcs->result.TrySetResult(result);
}

void AdvertisementService::LoadAd(AdvertisementType type) {
    switch (type) {
    case AdvertisementType::Rewarded:
        _services.mediation.Cache(AdKind::RewardedVideo);
        break;
    case AdvertisementType::Interstitial:
        _services.mediation.Cache(AdKind::Interstitial);
        break;
    case AdvertisementType::Banner:
        _services.mediation.Cache(AdKind::Banner);
        break;
    }
}

void AdvertisementService::ShowPrivacyOptionsHandler() {
    platform::AdMediation& mediation = _services.mediation;
    // Once per service: a second request must not answer the listeners twice.
    if (!_consentFailed.IsActive()) {
        _consentFailed = mediation.ConsentInfoUpdateFailed().SubscribeScoped([](std::string cause) {
            OnConsentInfoUpdate.Raise(false);
            engine::Log::Info("Consent info update failed: " + cause);
        });
    }
    if (!_consentUpdated.IsActive()) {
        _consentUpdated = mediation.ConsentInfoUpdated().SubscribeScoped([] {
            OnConsentInfoUpdate.Raise(true);
            engine::Log::Info("Consent info updated");
        });
    }
    // Sent after both subscriptions are in place, so an answer that comes at once still reaches
    // them.
    mediation.RequestConsentInfoUpdate(
        platform::ConsentRequest{AppKey(), false, mediation.SdkName(), mediation.SdkVersion()});
}

engine::Task<bool> AdvertisementService::TestConnection() {
    // Only a check that proved the device offline counts as offline, as the error service counts it.
    const engine::Task<platform::Connectivity> test = _services.errorService.TestConnection();
    co_return co_await test != platform::Connectivity::Offline;
}

// Requests the first ad of each kind. Errors are logged and do not hold back these loads.
void AdvertisementService::OnInitializationFinished(std::vector<std::string> errors) {
    LoadAd(AdvertisementType::Rewarded);
    LoadAd(AdvertisementType::Interstitial);
    LoadAd(AdvertisementType::Banner);
    for (const std::string& error : errors) {
        engine::Log::Error("VARMO ERROR in AdvertisementService.onInitializationFinished" + error);
    }
}

void AdvertisementService::OnInterstitialLoaded(bool) {
    OnAdsTryToLoad.Raise();
    engine::Log::Info("Interstitial loaded");
}

void AdvertisementService::OnInterstitialFailedToLoad() {
    OnAdsTryToLoad.Raise();
    engine::Log::Info("Interstitial failed to loaded");
    _services.mediation.Cache(AdKind::Interstitial);
    CompleteShow(AdKind::Interstitial, AdsShowResult::Failed, true);
}

void AdvertisementService::OnInterstitialShowFailed() {
    // The callback does not wait for this task; AdFailed settles the show later, once the error
    // has been reported.
    const engine::Task<> failure = AdFailed("onInterstitialShowFailed", AdKind::Interstitial, true);
}

void AdvertisementService::OnInterstitialShown() {
    // A callback of the other kind must not mark the pending show as started, or the start timeout
    // would no longer apply to it.
    if (_tcs && _tcs->kind == AdKind::Interstitial) {
        _adStarted = true;
    }
    engine::Log::Info("Interstitial shown");
}

// Closing an interstitial counts as Finished; Skipped exists for rewarded videos alone.
void AdvertisementService::OnInterstitialClosed() {
    engine::Log::Info("Interstitial closed");
    _services.mediation.Cache(AdKind::Interstitial);
    CompleteShow(AdKind::Interstitial, AdsShowResult::Finished);
}

void AdvertisementService::OnInterstitialClicked() {
    AdClicked();
}

void AdvertisementService::OnInterstitialExpired() {
    const engine::Task<> failure = AdFailed("Interstitial expired", AdKind::Interstitial, false);
}

void AdvertisementService::OnRewardedVideoLoaded(bool) {
    OnAdsTryToLoad.Raise();
    engine::Log::Info("Rewarded loaded");
}

void AdvertisementService::OnRewardedVideoFailedToLoad() {
    OnAdsTryToLoad.Raise();
    engine::Log::Info("Rewarded failed to loaded");
    _services.mediation.Cache(AdKind::RewardedVideo);
    // OnRewardedVideoShown already requests the next ad while the current one plays, so a failed
    // load can arrive in the middle of a show. The true argument keeps it from failing that show.
    CompleteShow(AdKind::RewardedVideo, AdsShowResult::Failed, true);
}

void AdvertisementService::OnRewardedVideoShowFailed() {
    const engine::Task<> failure = AdFailed("onRewardedVideoShowFailed", AdKind::RewardedVideo, true);
}

void AdvertisementService::OnRewardedVideoShown() {
    if (_tcs && _tcs->kind == AdKind::RewardedVideo) {
        _adStarted = true;
    }
    engine::Log::Info("Rewarded shown");
    _services.mediation.Cache(AdKind::RewardedVideo);
}

void AdvertisementService::OnRewardedVideoFinished(double, std::string) {
    engine::Log::Info("RewardedVideo finished");
    _services.mediation.Cache(AdKind::RewardedVideo);
    // Settles the show before the ad is closed. If the close then reports false, its Skipped does
    // not replace the Finished already set.
    CompleteShow(AdKind::RewardedVideo, AdsShowResult::Finished);
    engine::Log::Info("RewardedVideo finished1");
}

void AdvertisementService::OnRewardedVideoClosed(bool finished) {
    engine::Log::Info(std::string("RewardedVideo closed") + (finished ? "True" : "False"));
    CompleteShow(AdKind::RewardedVideo, finished ? AdsShowResult::Finished : AdsShowResult::Skipped);
    _services.mediation.Cache(AdKind::RewardedVideo);
}

void AdvertisementService::OnRewardedVideoExpired() {
    const engine::Task<> failure = AdFailed("RewardedVideo expired", AdKind::RewardedVideo, false);
}

void AdvertisementService::OnRewardedVideoClicked() {
    AdClicked();
}

// Requests a replacement ad, then fails the pending show of this kind. With reported set, the
// error report is awaited first and the failure applies even to a started ad. The message is taken
// by value because it is used across that wait.
engine::Task<> AdvertisementService::AdFailed(std::string message, AdKind kind, bool reported) {
    engine::Log::Info("AdFailed " + message);
    _services.mediation.Cache(kind);
    if (reported) {
        const engine::Task<> report =
            _services.errorService.SendError(ErrorCode::AdsShowFailed, message, message, std::nullopt);
        co_await report;
        CompleteShow(kind, AdsShowResult::Failed);
    } else {
        // An expiry concerns the cached ad, not one already on screen.
        CompleteShow(kind, AdsShowResult::Failed, true);
    }
}

void AdvertisementService::AdClicked() {
    if (_addEventName.empty()) {
        return;
    }
    // Crystal clicks keep the event's three-value shape, with the label in the book's position and
    // 0 in the chapter's.
    if (_addEventName == CrystalLabel) {
        _services.analytics.SendAnalyticEvent(AnalyticEventType::AdClickBook,
                                              {CrystalLabel, CrystalLabel, "0"});
        return;
    }
    _services.analytics.SendAnalyticEvent(AnalyticEventType::AdClickBook, BookEventValues(_addEventName));
}

std::vector<std::string> AdvertisementService::BookEventValues(const std::string& label) const {
    // The values are positional: label, book, chapter. The pair is a local copy, so its strings
    // can be moved out.
    auto [book, chapter] = _services.bookPosition();
    return {label, std::move(book), std::move(chapter)};
}

} // namespace varmo
