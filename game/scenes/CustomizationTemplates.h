#pragma once

#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Button;
class GameObject;
class Sprite;
} // namespace engine

namespace varmo {

class CustomizationPlayButton;
class CustomizationShopView;
class CustomizationViewUI;
class HairColorViewIndicator;

// Builds the look editor's pages over the chapter interface, all hidden: the editor page (tab row, card
// grid with its card template, hair colour picker, swipe area, drag hint), the shop page (line and divider
// templates, balance frame, continue button), the confirmation page and the not-enough-crystals pop-up, with
// their references wired. The caller binds the buttons of the pages to the controller.
class CustomizationTemplates {
public:
    struct Pages {
        engine::Ref<engine::GameObject> customizationPanel;
        engine::Ref<engine::GameObject> shoppingPanel;
        engine::Ref<engine::GameObject> confirmationPanel;
        engine::Ref<CustomizationViewUI> viewUI;
        engine::Ref<CustomizationShopView> shopView;
        engine::Ref<HairColorViewIndicator> hairColorIndicator;
        // The editor page's play button: leaves the editor (the controller's CreateShoppingCart).
        engine::Ref<CustomizationPlayButton> playButton;
        engine::Ref<engine::Button> playButtonControl;
        // The shop page's back button (CloseShoppingCart) and continue button (ConfirmCustomization).
        engine::Ref<engine::Button> shopBackButton;
        engine::Ref<engine::Button> continueButton;
        // The confirmation page's yes (ConfirmCustomization) and no (DeclineCustomization) buttons.
        engine::Ref<engine::Button> confirmButton;
        engine::Ref<engine::Button> declineButton;
        engine::Ref<engine::GameObject> buyCrystalPopUp;
    };

    // Names of the pages' objects, for the scene and its tests.
    static constexpr const char* EditorPageName = "CustomizationPanel";
    static constexpr const char* ShopPageName = "ShoppingPanel";
    static constexpr const char* ConfirmationPageName = "ConfirmationPanel";

    // parent: the chapter's interface canvas; crystal: the icon of prices and of the balance.
    static Pages Build(engine::GameObject& parent, const std::shared_ptr<engine::Sprite>& crystal);
};

} // namespace varmo
