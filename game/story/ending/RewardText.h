#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace varmo {

// The crystal reward of a finished chapter: the one place that holds the amount. The chapter-end node sets
// it, the label shows it and the chapter-end panel credits what it holds.
class RewardText : public engine::Behaviour {
public:
    struct Fields {
        engine::Ref<engine::Text> text;
    };

    RewardText(engine::GameObject& owner, Fields fields);

    void SetReward(int reward);
    int Reward() const { return _rewardValue; }

private:
    void Show();

    Fields _fields;
    int _rewardValue = 0;
};

} // namespace varmo
