#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/model/HairColorVariant.h"
#include "game/stage/CategoryType.h"
#include "game/story/customization/ItemToCustomizationCardDto.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

namespace varmo {

class CustomizationModel;
class CustomizationOptimizedScrollView;
class CustomizationPlayButton;
class CustomizationViewObject;
class HairColorViewIndicator;
class LayoutGroopUpdater;
class RoundedRect;

// The look editor's screen: the tab row with its marks, the card grid of the open tab, the hair colour
// picker and swipes between tabs. The controller starts and ends it and tells it what was tapped.
class CustomizationViewUI : public engine::Behaviour {
public:
    using SwipeTable = std::array<int, categoryCount>;
    // The neighbouring tab of each tab by swipe direction, -1 for none.
    static const SwipeTable swipeRights;
    static const SwipeTable swipeLefts;

    struct Fields {
        engine::Ref<CustomizationOptimizedScrollView> cardPlace;
        std::array<engine::Ref<engine::GameObject>, categoryCount> categoryButtons;
        std::array<engine::Ref<RoundedRect>, categoryCount> categoryCheckmarks;
        engine::Ref<CustomizationPlayButton> playButton;
        engine::Ref<HairColorViewIndicator> hairColorIndicator;
        engine::Ref<LayoutGroopUpdater> toggleUpdater;
    };

    CustomizationViewUI(engine::GameObject& owner, Fields fields);

    void StartCustomization(CustomizationModel& customizationModel, CustomizationViewObject& viewObject);
    void EndCustomization();
    // Opens a tab the open customization shows; bound to the tab buttons.
    void ChangeCategory(CategoryType categoryType);
    void ChangeCategory(int categoryType) { ChangeCategory(static_cast<CategoryType>(categoryType)); }
    // isRight: a leftward swipe, towards the next tab.
    void SwipeCostumization(bool isRight);
    void SetActiveFrame(const ItemToCustomizationCardDto& cardIndex);
    void SetHairColorViewUI(const std::vector<HairColorVariant>& hairColors, int hairColorIndex);
    void SetHairColorViewUI(const ItemToCustomizationCardDto& cardDto, int hairColorIndex) {
        SetHairColorViewUI(cardDto.hairColors, hairColorIndex);
    }
    // Bound to the colour arrows (-1, 1): wraps around the colours.
    void ChangeHairColor(int shift);
    // Bound to the colour dots.
    void SetHairColor(int index);

    CategoryType currentCategory() const { return _currentCategoryIndex; }

private:
    // The tab a swipe from the current one opens: the first shown tab along the swipe's chain; none is -1.
    int SwipeTarget(bool isRight) const;
    bool IsShown(CategoryType categoryType) const;
    void ShowHairColor(int index);
    void SetMark(CategoryType categoryType, bool selected);

    Fields _fields;
    CustomizationModel* _customizationModel = nullptr;
    CustomizationViewObject* _viewObject = nullptr;
    CategoryType _currentCategoryIndex = CategoryType::NoHairBack;
    std::vector<HairColorVariant> _hairColors;
};

} // namespace varmo
