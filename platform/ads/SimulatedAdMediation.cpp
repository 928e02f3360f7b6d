/*
 * Plays an ad service with timed tasks that are started and not awaited. Initialize and Cache
 * start loads; a finished load marks its kind as loaded and reports it; Show uses that ad up and
 * either follows a script or hands it to the screens. The state of each kind sits in _kinds, and
 * the Report methods look up the listener when the event happens, so an event without a listener
 * is dropped. The banner has no listener: it is visible while it is both requested and loaded, so
 * a change to either goes through UpdateBanner.
 */
#include "platform/ads/SimulatedAdMediation.h"

#include "engine/async/Awaitables.h"
#include "platform/ads/AdScreens.h"
#include "platform/settings/SettingsStore.h"

namespace platform {

SimulatedAdMediation::SimulatedAdMediation(SettingsStore& settings, AdScreens* screens)
    : _settings(settings), _screens(screens) {}

SimulatedAdMediation::~SimulatedAdMediation() = default;

void SimulatedAdMediation::SetAutoCache(AdKind kind, bool autoCache) {
    // Only Initialize acts on this flag, so set it before; a later change starts no load.
    _kinds[Slot(kind)].autoCache = autoCache;
}

void SimulatedAdMediation::Initialize(const std::string& appKey, const std::vector<AdKind>& kinds,
                                      AdInitializationListener& listener) {
    _appKey = appKey;
    _initialization = &listener;
    // Loads start before initialisation is reported. With the default times the listener hears of
    // initialisation after 0.2 seconds and of the first ads after 0.5.
    for (AdKind kind : kinds) {
        if (_kinds[Slot(kind)].autoCache) {
            Cache(kind);
        }
    }
    const engine::Task<> finish = FinishInitialization(&listener);
}

engine::Task<> SimulatedAdMediation::FinishInitialization(AdInitializationListener* listener) {
    co_await engine::Delay(initializationSeconds);
    // The stored pointer shows whether this listener is still waiting. After Unregister it no
    // longer matches, so a listener that has gone away is not called.
    if (_initialization == listener) {
        _initialization = nullptr;
        listener->OnInitializationFinished(initializationErrors);
    }
}

void SimulatedAdMediation::Unregister(const AdInitializationListener* initialization,
                                      const InterstitialAdListener* interstitial,
                                      const RewardedVideoAdListener* rewardedVideo) {
    // A null argument matches only an empty registration, so a caller may pass null for the roles
    // it does not hold.
    if (_initialization == initialization) {
        _initialization = nullptr;
    }
    if (_interstitial == interstitial) {
        _interstitial = nullptr;
    }
    if (_rewarded == rewardedVideo) {
        _rewarded = nullptr;
    }
}

void SimulatedAdMediation::Cache(AdKind kind) {
    KindState& state = _kinds[Slot(kind)];
    // Counts each request, including those refused because an ad is already loaded or loading.
    ++state.cacheRequests;
    if (state.loaded || state.loading) {
        return;
    }
    state.loading = true;
    const engine::Task<> load = Load(kind);
}

bool SimulatedAdMediation::IsLoaded(AdKind kind) const {
    return _kinds[Slot(kind)].loaded;
}

engine::Task<> SimulatedAdMediation::Load(AdKind kind) {
    // The load time is read before the wait, but fill and expiresAfter after it, so a script
    // changed during a load still decides how that load ends.
    co_await engine::Delay(_kinds[Slot(kind)].script.loadSeconds);
    KindState& state = _kinds[Slot(kind)];
    state.loading = false;
    state.loaded = state.script.fill;
    if (state.loaded) {
        ++state.loadNumber;
        if (state.script.expiresAfter) {
            const engine::Task<> expiry = ExpireLater(kind, state.loadNumber, *state.script.expiresAfter);
        }
    }
    // The state is settled before the report, so a listener may call IsLoaded or Show from inside
    // it.
    ReportLoaded(kind, state.loaded);
    if (kind == AdKind::Banner) {
        UpdateBanner();
    }
}

engine::Task<> SimulatedAdMediation::ExpireLater(AdKind kind, int loadNumber, double seconds) {
    co_await engine::Delay(seconds);
    const KindState& state = _kinds[Slot(kind)];
    // Example: load 1 expires after 30 seconds but is shown at 5, and load 2 arrives at 10. The
    // first timer wakes to find number 2 and leaves the newer ad alone.
    if (state.loaded && state.loadNumber == loadNumber) {
        Expire(kind);
    }
}

void SimulatedAdMediation::Expire(AdKind kind) {
    KindState& state = _kinds[Slot(kind)];
    if (!state.loaded) {
        return;
    }
    state.loaded = false;
    if (kind == AdKind::Interstitial && _interstitial) {
        _interstitial->OnInterstitialExpired();
    } else if (kind == AdKind::RewardedVideo && _rewarded) {
        _rewarded->OnRewardedVideoExpired();
    } else if (kind == AdKind::Banner) {
        UpdateBanner();
    }
}

void SimulatedAdMediation::Show(AdKind kind) {
    if (kind == AdKind::Banner) {
        ShowBanner(BannerStyle);
        return;
    }
    KindState& state = _kinds[Slot(kind)];
    ++state.showRequests;
    ShowScript script = defaultShow;
    // Worked out before the queue is popped, because taking the last queued script would make this
    // show look unscripted.
    const bool scripted = !_queuedShows.empty() || !_screens;
    if (!_queuedShows.empty()) {
        script = _queuedShows.front();
        _queuedShows.pop_front();
    }
    // Without a loaded ad the show fails whatever the script says, and a queued script has been
    // used up all the same.
    if (!state.loaded) {
        script.outcome = ShowScript::Outcome::ShowFailed;
        script.endsAfter = 0.0;
        const engine::Task<> failure = PlayScript(kind, script);
        return;
    }
    // The ad is spent on the request, not when it appears, so a second Show fails until another
    // load succeeds.
    state.loaded = false;
    const engine::Task<> show = scripted ? PlayScript(kind, script) : ShowToReader(kind);
}

engine::Task<> SimulatedAdMediation::PlayScript(AdKind kind, ShowScript script) {
    if (script.outcome == ShowScript::Outcome::ShowFailed) {
        // Never inside the show request.
        co_await engine::NextFrame();
        co_await engine::Delay(script.endsAfter);
        ReportShowFailed(kind);
        co_return;
    }
    double elapsed = 0.0;
    if (script.shownAfter && *script.shownAfter <= script.endsAfter) {
        co_await engine::Delay(*script.shownAfter);
        elapsed = *script.shownAfter;
        ReportShown(kind);
        if (script.clicked) {
            ReportClicked(kind);
        }
    }
    // Both times count from the request, so the time already waited is taken off: shown at 0.2 and
    // ending at 10 leaves 9.8.
    co_await engine::Delay(script.endsAfter - elapsed);
    if (!script.shownAfter) {
        // An ad that never came on screen never ends either.
        co_return;
    }
    ReportClosed(kind, script.outcome == ShowScript::Outcome::WatchedToEnd);
}

engine::Task<> SimulatedAdMediation::ShowToReader(AdKind kind) {
    co_await engine::Delay(defaultShow.shownAfter.value_or(0.0));
    // The screens keep the callbacks until the reader answers, which may be after this object is
    // gone; the token lets them check before touching it.
    auto self = LifetimeToken();
    // The countdown gets the whole of endsAfter once the panel opens, so with the defaults the
    // close control comes about 10.2 seconds after the request.
    _screens->ShowAd(
        kind, defaultShow.endsAfter,
        [this, self, kind] {
            if (!self.expired()) {
                ReportClicked(kind);
            }
        },
        [this, self, kind](bool watchedToEnd) {
            if (!self.expired()) {
                ReportClosed(kind, watchedToEnd);
            }
        });
    ReportShown(kind);
}

void SimulatedAdMediation::ReportLoaded(AdKind kind, bool filled) {
    if (kind == AdKind::Interstitial && _interstitial) {
        filled ? _interstitial->OnInterstitialLoaded(false) : _interstitial->OnInterstitialFailedToLoad();
    } else if (kind == AdKind::RewardedVideo && _rewarded) {
        filled ? _rewarded->OnRewardedVideoLoaded(false) : _rewarded->OnRewardedVideoFailedToLoad();
    }
}

void SimulatedAdMediation::ReportShowFailed(AdKind kind) {
    if (kind == AdKind::Interstitial && _interstitial) {
        _interstitial->OnInterstitialShowFailed();
    } else if (kind == AdKind::RewardedVideo && _rewarded) {
        _rewarded->OnRewardedVideoShowFailed();
    }
}

void SimulatedAdMediation::ReportShown(AdKind kind) {
    if (kind == AdKind::Interstitial && _interstitial) {
        _interstitial->OnInterstitialShown();
    } else if (kind == AdKind::RewardedVideo && _rewarded) {
        _rewarded->OnRewardedVideoShown();
    }
}

void SimulatedAdMediation::ReportClicked(AdKind kind) {
    if (kind == AdKind::Interstitial && _interstitial) {
        _interstitial->OnInterstitialClicked();
    } else if (kind == AdKind::RewardedVideo && _rewarded) {
        _rewarded->OnRewardedVideoClicked();
    }
}

void SimulatedAdMediation::ReportClosed(AdKind kind, bool watchedToEnd) {
    // An interstitial reports the same closing whether it was skipped or watched.
    if (kind == AdKind::Interstitial && _interstitial) {
        _interstitial->OnInterstitialClosed();
    } else if (kind == AdKind::RewardedVideo) {
        // A video watched to the end reports its end, then its closing; the listener may change between.
        if (watchedToEnd && _rewarded) {
            _rewarded->OnRewardedVideoFinished(RewardAmount, RewardName);
        }
        if (_rewarded) {
            _rewarded->OnRewardedVideoClosed(watchedToEnd);
        }
    }
}

void SimulatedAdMediation::ShowBanner(int style) {
    if (style != BannerStyle) {
        return;
    }
    // The wish is remembered even when no banner is loaded; the bar then appears when a load
    // succeeds.
    _bannerRequested = true;
    UpdateBanner();
}

void SimulatedAdMediation::HideBanner(int style) {
    if (style != BannerStyle) {
        return;
    }
    _bannerRequested = false;
    UpdateBanner();
}

void SimulatedAdMediation::UpdateBanner() {
    if (_screens) {
        _screens->SetBannerShown(BannerShown());
    }
}

void SimulatedAdMediation::RequestConsentInfoUpdate(const ConsentRequest& request) {
    ++_consentRequests;
    _lastConsentRequest = request;
    // A failure set by script comes first, so it applies even when an answer is already stored.
    if (!consentSucceeds) {
        const engine::Task<> answer = AnswerConsent(false);
        return;
    }
    // The key's presence is what counts, not its value: a reader who declined is not asked again
    // either.
    if (!_screens || _settings.HasKey(ConsentSetting)) {
        const engine::Task<> answer = AnswerConsent(true);
        return;
    }
    // A request made while the form is open gets no form of its own; the one answer raises a
    // single event for both.
    if (_consentFormOpen) {
        return;
    }
    _consentFormOpen = true;
    auto self = LifetimeToken();
    _screens->ShowConsentForm([this, self](bool accepted) {
        if (self.expired()) {
            return;
        }
        // The flag is cleared and the answer saved before the event, so a handler that requests
        // again finds the stored answer and opens no second form. Declining raises the same event
        // as accepting.
        _consentFormOpen = false;
        _settings.SetInt(ConsentSetting, accepted ? 1 : 0);
        _settings.Save();
        ConsentInfoUpdated().Raise();
    });
}

engine::Task<> SimulatedAdMediation::AnswerConsent(bool succeeded) {
    // As the hosted consent service does, the answer comes later, never inside the request.
    co_await engine::NextFrame();
    if (succeeded) {
        ConsentInfoUpdated().Raise();
    } else {
        ConsentInfoUpdateFailed().Raise(consentFailure);
    }
}

} // namespace platform
