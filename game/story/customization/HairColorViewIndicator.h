#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/model/HairColorVariant.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class VirtualList;
} // namespace engine

namespace varmo {

class LayoutGroopUpdater;

// The hair colour picker of the look editor: two arrows, a strip of colour dots and a selector over the
// chosen dot. A hairstyle with exactly one colour shows none of it. On the hair tab a first reader is shown
// a hint once per picker until the "tutorial" setting exists.
class HairColorViewIndicator : public engine::Behaviour {
public:
    static constexpr float SelectorStep = 24.0f;
    static constexpr float SelectorStart = 39.0f;

    struct Fields {
        engine::Ref<engine::GameObject> leftButton;
        engine::Ref<engine::GameObject> rightButton;
        engine::Ref<engine::GameObject> imageHairColor;
        std::vector<engine::Ref<engine::Image>> hairColorIndicators;
        engine::Ref<engine::Image> selectorHairColor;
        engine::Ref<LayoutGroopUpdater> layoutGroupUpdater;
        engine::Ref<engine::GameObject> onboardingPanel;
        engine::Ref<engine::VirtualList> customizationScrollView;
    };

    HairColorViewIndicator(engine::GameObject& owner, Fields fields);

    void OnCategoryChanged(bool isHair, int hairColorCount);
    // Shows one dot per colour, as many as there are dots.
    void InitHairColorIndicator(const std::vector<HairColorVariant>& hairColors);
    void ChangeHairColorSelector(int hairColorIndex);
    void Onboarding();

private:
    void ShowPicker(bool shown);

    Fields _fields;
    bool once = false;
};

} // namespace varmo
