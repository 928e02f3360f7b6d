/*
 * Holds the reward amount and guards it with four flags, so that doubling, counting up and
 * crediting do not overlap. A doubled reward runs from DoubleReward through ShowAdAndDouble to
 * CountUp and ends in FinishCountUp, which gives the continue button back. Claim hands out the
 * amount and locks it, and Release undoes that lock.
 */
#include "game/story/ending/RewardText.h"

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/extensions/GameObjectExtensions.h"
#include "game/story/ui/BannerAdUI.h"

#include <charconv>
#include <exception>
#include <string>

namespace varmo {
namespace {

// The label's number; 0 when it holds none.
int ShownNumber(const engine::Text* label) {
    if (!label) {
        return 0;
    }
    const std::string& text = label->text();
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number: "120" gives 120 but "120 x" gives 0, and CountUpSteps
    // answers a 0 with the target alone.
    return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

} // namespace

RewardText::RewardText(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)) {}

void RewardText::SetReward(int reward) {
    _rewardValue = reward;
    Show();
}

void RewardText::Show() {
    if (engine::Text* label = _fields.text.Get()) {
        label->SetText(std::to_string(_rewardValue));
    }
}

std::vector<int> RewardText::CountUpSteps(int shown, int target) {
    if (shown <= 0 || shown > target) {
        return {target};
    }
    std::vector<int> steps;
    // Both ends are shown, hence the extra one: 3 to 6 gives the four steps 3, 4, 5, 6.
    steps.reserve(static_cast<std::size_t>(target - shown) + 1);
    for (int number = shown; number <= target; ++number) {
        steps.push_back(number);
    }
    return steps;
}

void RewardText::DoubleReward() {
    if (_adRunning || _counting || _doubled || _claimed) {
        return;
    }
    ShowAdAndDouble();
}

engine::Task<> RewardText::ShowAdAndDouble() {
    _adRunning = true;
    // Collecting while the ad runs would credit the amount before it doubles.
    SetContinueInteractable(false);
    // Starts as Failed so that an exception from the ad takes the same path as an ad that was not
    // finished.
    AdsShowResult result = AdsShowResult::Failed;
    auto show = NetworkManager::NM()->ShowAd(AdvertisementType::Rewarded, AdEventName);
    try {
        result = co_await show;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("varmo - chapter end: the doubling ad failed: ") + error.what());
    }
    _adRunning = false;
    if (result != AdsShowResult::Finished) {
        SetContinueInteractable(true);
        GameObjectExtensions::SetActive(_fields.adErrorPopUp, true);
        if (BannerAdUI* banner = _fields.bannerAd.Get()) {
            banner->HideBannerAd();
        }
        co_return;
    }
    _doubled = true;
    _rewardValue *= 2;
    GameObjectExtensions::SetActive(_fields.doubleButton, false);
    // Raised before the coroutine starts, so Claim is already refused during the pause ahead of
    // the first number.
    _counting = true;
    const int target = _rewardValue;
    StartCoroutine([this, target] { return CountUp(target); });
    GameObjectExtensions::SetActive(_fields.particleSystemObject, true);
}

engine::Task<> RewardText::CountUp(int target) {
    co_await engine::Delay(_fields.particleSystemWait);
    const std::vector<int> steps = CountUpSteps(ShownNumber(_fields.text.Get()), target);
    // A doubled label starts at half its target, so the first step is also the number of
    // increments: 50 to 100 in 2 seconds waits 0.04 seconds a step. With a single step the
    // quotient is not used, which also covers a target of 0.
    const double stepSeconds = static_cast<double>(_fields.animationTime) / steps.front();
    for (const int number : steps) {
        if (engine::Text* label = _fields.text.Get()) {
            label->SetText(std::to_string(number));
        }
        if (steps.size() > 1) {
            co_await engine::Delay(stepSeconds);
        }
    }
    FinishCountUp();
}

void RewardText::OnDisable() {
    if (_counting) {
        // The amount was doubled before the count began, so showing it puts the final number on
        // the label.
        Show();
        FinishCountUp();
    }
}

void RewardText::FinishCountUp() {
    _counting = false;
    SetContinueInteractable(true);
    GameObjectExtensions::SetActive(_fields.moreButton, true);
}

std::optional<int> RewardText::Claim() {
    // A reward that was not doubled can be claimed as well, so _doubled is not asked here.
    if (_adRunning || _counting || _claimed) {
        return std::nullopt;
    }
    _claimed = true;
    return _rewardValue;
}

void RewardText::Release() {
    _claimed = false;
}

void RewardText::SetContinueInteractable(bool interactable) {
    if (engine::Button* button = _fields.continueButton.Get()) {
        button->SetInteractable(interactable);
    }
}

} // namespace varmo
