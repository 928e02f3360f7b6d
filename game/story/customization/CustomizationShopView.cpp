/*
 * Turns a list of unpaid items into buyable lines and unlocks the continue button once the whole
 * cart is paid. CreateShoppingCart builds the lines and a parallel list of bought flags, then
 * swaps the panels. A purchase comes back through the static OnBought event, whose first argument
 * is the line's position and therefore the index of its flag. ItemBought sets that flag, passes
 * the purchase to the model and tests the cart. Awake has to subscribe before a purchase can be
 * counted.
 */
#include "game/story/customization/CustomizationShopView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/extensions/GameObjectExtensions.h"
#include "game/story/customization/CustomizationModel.h"
#include "game/story/customization/CustomizationShopCard.h"
#include "game/ui/RoundedRect.h"

#include <algorithm>

namespace varmo {
CustomizationShopView::CustomizationShopView(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

// The events are static, so they are not tied to one page. The handlers capture this, which is why
// the scoped subscriptions are kept as members and end with the page.
void CustomizationShopView::Awake() {
    // Once for the page's life, however often the shop opens.
    _boughtSubscription = CustomizationShopCard::OnBought.SubscribeScoped(
        [this](int shopItemId, CategoryType categoryType, int dbItemId) {
            ItemBought(shopItemId, categoryType, dbItemId);
        });
    _crystalErrorSubscription =
        CustomizationShopCard::CrystalBuyError.SubscribeScoped([this] { CrystalBuyError(); });
}

void CustomizationShopView::ClearLines() {
    if (engine::GameObject* place = _fields.shopCardPlace.Get()) {
        // Walks the place's children rather than _shopCards, because the dividers hang there too
        // and are not in that list.
        for (int child = place->ChildCount() - 1; child >= 0; --child) {
            engine::GameObject& line = place->Child(child);
            // Destruction waits for the frame's end; hidden at once, the old lines take no room meanwhile.
            line.SetActive(false);
            engine::GameObject::Destroy(line);
        }
    }
    _shopCards.clear();
}

void CustomizationShopView::CreateShoppingCart(const std::vector<ItemToCustomizationCardDto>& paidItems,
                                               const CustomizationViewObject::ViewSprites& sprites,
                                               CustomizationModel& customizationModel) {
    _customizationModel = &customizationModel;
    ClearLines();
    const int eventId = customizationModel.section();
    engine::GameObject* place = _fields.shopCardPlace.Get();
    engine::GameObject* lastDivider = nullptr;
    for (std::size_t position = 0; place && _fields.shopCardPrefab && position < paidItems.size();
         ++position) {
        CustomizationShopCard& line = _fields.shopCardPrefab(*place);
        // The position is the line's identity from here on: the card receives it as paidItemId,
        // and ItemBought gets it back.
        line.SetCardData(paidItems[position], sprites, static_cast<int>(position), _fields.loadingPanel,
                         eventId);
        _shopCards.emplace_back(line);
        if (_fields.dividerPrefab) {
            lastDivider = &_fields.dividerPrefab(*place);
        }
    }
    // The divider after the last line is not drawn.
    if (lastDivider) {
        lastDivider->SetActive(false);
    }
    // One flag per line made, in the same order: three lines give three false flags, and buying
    // position 1 sets the middle one.
    _itemsBought.assign(_shopCards.size(), false);
    if (RoundedRect* balance = _fields.balanceRect.Get()) {
        balance->SetEnableShadow(false);
    }
    GameObjectExtensions::SetActive(_fields.customizationPanel, false);
    GameObjectExtensions::SetActive(_fields.shoppingPanel, true);
    if (engine::Button* button = _fields.continueButton.Get()) {
        // Reset on each opening, since a fully paid earlier cart leaves the button enabled.
        button->SetInteractable(false);
    }
    if (engine::Text* label = _fields.continueText.Get()) {
        label->SetColor(ContinueDisabledColor);
    }
}

void CustomizationShopView::ConfirmItems() {
    GameObjectExtensions::SetActive(_fields.customizationPanel, false);
    GameObjectExtensions::SetActive(_fields.shoppingPanel, false);
    GameObjectExtensions::SetActive(_fields.confirmationPanel, true);
}

void CustomizationShopView::ItemBought(int shopItemId, CategoryType categoryType, int dbItemId) {
    // A position outside the current cart is dropped before it can index the flags or reach the
    // model.
    if (shopItemId < 0 || static_cast<std::size_t>(shopItemId) >= _itemsBought.size()) {
        return;
    }
    _itemsBought[static_cast<std::size_t>(shopItemId)] = true;
    if (_customizationModel) {
        _customizationModel->BuyItem(categoryType, dbItemId);
    }
    // all_of is true for an empty list, but the range check above has already returned in that
    // case.
    if (std::all_of(_itemsBought.begin(), _itemsBought.end(), [](bool bought) { return bought; })) {
        if (engine::Button* button = _fields.continueButton.Get()) {
            button->SetInteractable(true);
        }
        if (engine::Text* label = _fields.continueText.Get()) {
            label->SetColor(ContinueEnabledColor);
        }
    }
}

void CustomizationShopView::CrystalBuyError() {
    if (NetworkManager* network = NetworkManager::NM()) {
        network->ShowLoader(false, LoaderType::Darkened);
    }
    GameObjectExtensions::SetActive(_fields.buyCrystalPopUp, true);
}

void CustomizationShopView::CrystalBuyClosed() {
    engine::GameObject* shop = _fields.shoppingPanel.Get();
    RoundedRect* balance = _fields.balanceRect.Get();
    // activeInHierarchy is also false when a parent is hidden, so the balance frame is redrawn
    // only while the shop page itself is showing.
    if (!shop || !shop->activeInHierarchy() || !balance) {
        return;
    }
    balance->SetEnableShadow(true);
    // Hidden and shown again, the balance frame redraws with the balance the pop-up may have changed.
    balance->gameObject().SetActive(false);
    balance->gameObject().SetActive(true);
}

void CustomizationShopView::OnDisable() {
    // The controller makes a new model for every customization; a hidden shop buys nothing.
    _customizationModel = nullptr;
}

} // namespace varmo
