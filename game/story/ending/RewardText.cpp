#include "game/story/ending/RewardText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace varmo {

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

} // namespace varmo
