#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/stage/CategoryType.h"
#include "game/story/customization/CustomizationViewObject.h"
#include "game/story/customization/ItemToCustomizationCardDto.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace varmo {

class CustomizationModel;
class CustomizationShopCard;
class RoundedRect;

// The shop page of the look editor (a behaviour on the page's object): one line per chosen item still to pay,
// and the continue button that becomes available once every line is bought. It also switches to the
// confirmation page when nothing is to be paid.
class CustomizationShopView : public engine::Behaviour {
public:
    // Create one line, and one divider, from their templates under the given parent.
    using ShopCardTemplate = std::function<CustomizationShopCard&(engine::GameObject& parent)>;
    using DividerTemplate = std::function<engine::GameObject&(engine::GameObject& parent)>;

    static constexpr engine::Color ContinueDisabledColor{0.69f, 0.52f, 0.66f, 1.0f};
    static constexpr engine::Color ContinueEnabledColor{1.0f, 1.0f, 1.0f, 1.0f};

    struct Fields {
        engine::Ref<engine::GameObject> customizationPanel;
        engine::Ref<engine::GameObject> shoppingPanel;
        engine::Ref<engine::GameObject> confirmationPanel;
        engine::Ref<engine::GameObject> loadingPanel;
        engine::Ref<engine::GameObject> buyCrystalPopUp;
        engine::Ref<RoundedRect> balanceRect;
        ShopCardTemplate shopCardPrefab;
        DividerTemplate dividerPrefab;
        engine::Ref<engine::GameObject> shopCardPlace;
        engine::Ref<engine::Button> continueButton;
        engine::Ref<engine::Text> continueText;
    };

    CustomizationShopView(engine::GameObject& owner, Fields fields);

    // The model is used while the shop page is shown; the page forgets it once hidden.
    void CreateShoppingCart(const std::vector<ItemToCustomizationCardDto>& paidItems,
                            const CustomizationViewObject::ViewSprites& sprites,
                            CustomizationModel& customizationModel);
    void ConfirmItems();
    void ItemBought(int shopItemId, CategoryType categoryType, int dbItemId);
    void CrystalBuyError();
    // Bound to the closing of the not-enough-crystals pop-up.
    void CrystalBuyClosed();

    const std::vector<engine::Ref<CustomizationShopCard>>& shopCards() const { return _shopCards; }

    void Awake() override;
    void OnDisable() override;

private:
    void ClearLines();

    Fields _fields;
    std::vector<engine::Ref<CustomizationShopCard>> _shopCards;
    CustomizationModel* _customizationModel = nullptr;
    std::vector<bool> _itemsBought;
    engine::Event<int, CategoryType, int>::ScopedSubscription _boughtSubscription;
    engine::Event<>::ScopedSubscription _crystalErrorSubscription;
};

} // namespace varmo
