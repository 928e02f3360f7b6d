#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace varmo {

class BannerAdUI;

// The crystal reward of a finished chapter: the one place that holds the amount. The chapter-end node sets
// it, the label shows it, a watched rewarded ad doubles it (once, counting the label up to the new amount)
// and the chapter-end panel credits what it holds.
class RewardText : public engine::Behaviour {
public:
    // The show's label in the ad service's reports.
    static constexpr const char* AdEventName = "double";

    struct Fields {
        engine::Ref<engine::Text> text;
        // Bound to DoubleReward; hidden once the reward is doubled.
        engine::Ref<engine::GameObject> doubleButton;
        // Shown once the count-up has reached the doubled reward.
        engine::Ref<engine::GameObject> moreButton;
        engine::Ref<engine::GameObject> particleSystemObject;
        engine::Ref<engine::GameObject> adErrorPopUp;
        // The panel's collect button: it takes no taps while the ad runs or the label counts.
        engine::Ref<engine::Button> continueButton;
        engine::Ref<BannerAdUI> bannerAd;
        // Seconds the count-up takes, and the pause before it starts.
        float animationTime = 2.0f;
        float particleSystemWait = 0.5f;
    };

    RewardText(engine::GameObject& owner, Fields fields);

    // A count-up cut short by the page going away ends on its target.
    void OnDisable() override;

    void SetReward(int reward);
    int Reward() const { return _rewardValue; }

    // Shows a rewarded ad; a finished one doubles the reward. Ignored while an ad or a credit runs and once
    // the reward has been doubled.
    void DoubleReward();

    // The reward to credit, which then stays as it is until Release; none while the ad or the count-up runs
    // or another credit holds it.
    std::optional<int> Claim();
    // A credit that failed gives the reward back to the page.
    void Release();

    // The numbers the label shows, in order, counting from the shown amount up to the target; a shown
    // amount of 0 or less (or above the target) shows the target at once.
    static std::vector<int> CountUpSteps(int shown, int target);

private:
    void Show();
    engine::Task<> ShowAdAndDouble();
    engine::Task<> CountUp(int target);
    void FinishCountUp();
    void SetContinueInteractable(bool interactable);

    Fields _fields;
    int _rewardValue = 0;
    bool _adRunning = false;
    bool _counting = false;
    bool _doubled = false;
    bool _claimed = false;
};

} // namespace varmo
