/*
 * Runs a button that is either ready or counting down. CheckRemainigTime reads the timer from
 * NetworkManager and resets the label, the shadow and the counting state; Update then counts frame
 * time against that reading and asks again once it has run out. A click passes from GetAdCrystal
 * to GetAdCrystalFlow, which shows the video, and after a finished one to VideoFinished, which
 * credits the crystals, updates the label or starts a lock, and stores the count.
 */
#include "game/home/AdCrystalTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/backend/AdBonus.h"
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/model/EnumName.h"
#include "game/shell/LayoutGroopUpdater.h"
#include "game/ui/RoundedRect.h"

#include <exception>
#include <fmt/format.h>

namespace varmo {

namespace {

constexpr const char* CrystalKey = "crystal";

void Show(const engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(true);
    }
}

} // namespace

AdCrystalTimer::AdCrystalTimer(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)) {}

void AdCrystalTimer::OnEnable() {
    CheckRemainigTime();
}

// Acts on pausing and resuming alike, since the flag is not looked at: a fresh reading replaces
// the elapsed time summed so far. A disabled button can wait, because OnEnable reads the timer
// anyway.
void AdCrystalTimer::OnApplicationPause(bool) {
    if (isActiveAndEnabled()) {
        CheckRemainigTime();
    }
}

void AdCrystalTimer::OnApplicationFocus(bool) {
    if (isActiveAndEnabled()) {
        CheckRemainigTime();
    }
}

void AdCrystalTimer::CheckRemainigTime() {
    NetworkManager* network = NetworkManager::NM();
    if (!network) {
        return;
    }
    try {
        _remainingTime = network->GetRemainingTime(Timer30m);
    } catch (const std::exception& error) {
        // Without a readable timer the button stays usable; the next lock writes the timer afresh.
        engine::Log::Error(std::string("varmo - the ad crystal timer is unreadable: ") + error.what());
        _remainingTime = 0;
    }
    engine::Log::Info("_remainingTime:" + std::to_string(_remainingTime));
    // SetOfflineTimer also sets _remainingTime to 1800, so the checks further down treat the
    // button as locked. A reading of exactly 1800 counts as an ordinary full window.
    if (_remainingTime > WindowSeconds) {
        // Set further ahead than one window: start a fresh one.
        SetOfflineTimer();
        const engine::Task<> restart = network->SetAbsoluteTimer(Timer30m);
    }
    const int watched = PlayerPrefsHandler::Store().GetInt(VideoCountSetting, 0);
    if (_remainingTime <= 0) {
        ShowReadyText(watched);
    } else {
        // A placeholder until the next Update: with 600 seconds left, the first frame turns it
        // into "  09:59".
        SetText("  30:00");
    }
    if (RoundedRect* shape = _fields.adCrystalRect.Get()) {
        shape->SetEnableShadow(_remainingTime <= 0);
    }
    if (LayoutGroopUpdater* updater = _fields.layoutGroupUpdater.Get()) {
        updater->UpdateLayoutGroup();
    }
    // The elapsed time goes back to zero together with the new reading; keeping the old sum would
    // subtract the same seconds twice.
    _isCounting = _remainingTime > 0;
    _currentTimer = 0.0;
    _lastTimerValue = 0;
}

void AdCrystalTimer::Update() {
    if (!_isCounting) {
        return;
    }
    _currentTimer += engine::Time::DeltaTime();
    // The local count only decides when to look again; the new reading decides whether the button
    // unlocks.
    if (_currentTimer > static_cast<double>(_remainingTime)) {
        CheckRemainigTime();
        return;
    }
    const auto shown = static_cast<std::int64_t>(static_cast<double>(_remainingTime) - _currentTimer);
    // Writes the label only when the whole second changes: 605.9 seconds left are cut to 605 and
    // shown as "  10:05".
    if (shown != _lastTimerValue) {
        SetText(fmt::format("  {0:02}:{1:02}", shown / 60, shown % 60));
        _lastTimerValue = shown;
    }
}

void AdCrystalTimer::SetOfflineTimer() {
    _remainingTime = WindowSeconds;
    SetText("  30:00");
    if (LayoutGroopUpdater* updater = _fields.layoutGroupUpdater.Get()) {
        updater->UpdateLayoutGroup();
    }
    _currentTimer = 0.0;
    _isCounting = true;
    _lastTimerValue = 0;
}

void AdCrystalTimer::GetAdCrystal() {
    if (_inFlight) {
        return;
    }
    if (_isCounting) {
        if (NetworkManager* network = NetworkManager::NM()) {
            network->SpawnNotification(NotificationType::WaitTimer);
        }
        return;
    }
    const engine::Task<> flow = GetAdCrystalFlow();
}

engine::Task<> AdCrystalTimer::GetAdCrystalFlow() {
    _inFlight = true;
    // Starts as Failed so that an exception from the show leads to the error pop-up below.
    AdsShowResult result = AdsShowResult::Failed;
    try {
        const engine::Task<AdsShowResult> show =
            NetworkManager::NM()->ShowAd(AdvertisementType::Rewarded, CrystalKey);
        result = co_await show;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("varmo - the ad crystal video could not be shown: ") + error.what());
    }
    engine::Log::Info("GetAdCrystal " + std::string(EnumValueName(result)));
    if (result == AdsShowResult::Finished) {
        const engine::Task<> payment = VideoFinished();
        co_await payment;
    } else {
        Show(_fields.adErrorPopUp);
    }
    // Reached after a failed payment too, since VideoFinished catches std::exception itself; a
    // flag left set would make GetAdCrystal ignore later clicks.
    _inFlight = false;
}

engine::Task<> AdCrystalTimer::VideoFinished() {
    NetworkManager& network = *NetworkManager::NM();
    platform::SettingsStore& store = PlayerPrefsHandler::Store();
    int watched = store.GetInt(VideoCountSetting, 0) + 1;
    engine::Log::Info("VideoFinished _videoCount " + std::to_string(watched));
    network.ShowLoader(true, LoaderType::Darkened);
    // The reward pop-up opens before the credit is confirmed; the catch block closes it again on
    // failure.
    Show(_fields.popupAdCrystal);
    try {
        const engine::Task<> credit = network.AddDatabaseEntryValuteAsync(CrystalKey, AdBonus::Crystals());
        co_await credit;
        network.SendAnalyticEvent(AnalyticEventType::AdViewCrystal, {CrystalKey});
        // With two videos stored, this one makes three: the count returns to 0 and the local
        // countdown starts once the timer write has completed.
        if (watched >= VideosPerWindow) {
            watched = 0;
            const engine::Task<> restart = network.SetAbsoluteTimer(Timer30m);
            co_await restart;
            SetOfflineTimer();
        } else {
            ShowReadyText(watched);
        }
        // Comes after the awaited credit, so a video whose credit failed does not count towards
        // the lock.
        store.SetInt(VideoCountSetting, watched);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("varmo - the ad crystals could not be credited: ") + error.what());
        if (engine::GameObject* popUp = _fields.popupAdCrystal.Get()) {
            popUp->SetActive(false);
        }
        Show(_fields.adErrorPopUp);
    }
    network.ShowLoader(false, LoaderType::Darkened);
}

// Shows how many videos are left before the lock: 1 watched gives x2. The number is part of the
// text handed to Translate, so another VideosPerWindow produces other texts to translate.
void AdCrystalTimer::ShowReadyText(int videosWatched) {
    SetText(" " + DataConvertExtentions::Translate("получить (x" +
                                                   std::to_string(VideosPerWindow - videosWatched) + ")"));
}

void AdCrystalTimer::SetText(std::string text) {
    if (engine::Text* label = _fields.bonusCrystalText.Get()) {
        label->SetText(std::move(text));
    }
}

} // namespace varmo
