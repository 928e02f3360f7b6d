/*
 * Assembles the look editor in steps: the pages are built first, their parts and the scene's rigs
 * go into a CustomizationController, and the pages' buttons are then bound to it. Build copies
 * gameUI, camera, player and npc out of the ParseEntry, so the caller must fill these beforehand;
 * the controller and the play button are written back into the same struct. The top panel's look
 * button is optional.
 */
#include "game/scenes/LookEditorTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/CustomizationTemplates.h"
#include "game/scenes/HomeWidgets.h"
#include "game/story/ParseEntry.h"
#include "game/story/customization/CustomizationController.h"
#include "game/story/customization/CustomizationNavBarButton.h"
#include "platform/ads/AdOverlay.h"

#include <utility>

namespace varmo {
namespace {

// Takes a plain function pointer, so the lambdas passed in can't capture anything; they get the
// editor as their argument. A button reference that gives null is skipped.
void BindToEditor(const engine::Ref<engine::Button>& button, CustomizationController& editor,
                  void (*operation)(CustomizationController&)) {
    if (engine::Button* control = button.Get()) {
        control->onClick().Subscribe(HomeWidgets::Calling(editor, operation));
    }
}

} // namespace

engine::Ref<CustomizationController>
LookEditorTemplates::Build(engine::GameObject& parent, ParseEntry& references, engine::GameObject* lookButton,
                           const std::shared_ptr<engine::Sprite>& crystal) {
    const CustomizationTemplates::Pages pages = CustomizationTemplates::Build(parent, crystal);
    // The ad banner covers the bottom of the screen in a chapter; the pages end above it, so the play and
    // continue buttons stay in reach.
    if (engine::GameObject* root = pages.customizationPanel ? pages.customizationPanel->Parent() : nullptr) {
        // Only the lower left corner moves: 0 sideways and up by the banner's height.
        engine::RectTransform::Of(*root).SetOffsetMin({0.0f, platform::AdOverlay::BannerHeight});
    }
    CustomizationController::Fields fields;
    fields._viewUI = pages.viewUI;
    fields._shopView = pages.shopView;
    fields._customizationPanel = pages.customizationPanel;
    fields._shoppingPanel = pages.shoppingPanel;
    fields._confirmationPanel = pages.confirmationPanel;
    fields._gameUI = references.gameUI;
    fields._backgroundCamera = references.camera;
    fields._player = references.player;
    fields._npc = references.npc;
    const engine::Ref<CustomizationController> editor(
        engine::GameObject::Create("CustomizationController", &parent)
            .AddComponent<CustomizationController>(std::move(fields)));
    BindToEditor(pages.playButtonControl, *editor, [](CustomizationController& c) { c.CreateShoppingCart(); });
    BindToEditor(pages.shopBackButton, *editor, [](CustomizationController& c) { c.CloseShoppingCart(); });
    BindToEditor(pages.continueButton, *editor, [](CustomizationController& c) { c.ConfirmCustomization(); });
    // The continue and confirm buttons lead to the same call, so a change to ConfirmCustomization
    // affects both.
    BindToEditor(pages.confirmButton, *editor, [](CustomizationController& c) { c.ConfirmCustomization(); });
    BindToEditor(pages.declineButton, *editor, [](CustomizationController& c) { c.DeclineCustomization(); });
    references.customizationController = editor;
    references.customizationPlayButton = pages.playButton;

    if (lookButton) {
        CustomizationNavBarButton& navButton = lookButton->AddComponent<CustomizationNavBarButton>(
            CustomizationNavBarButton::Fields{editor, references.gameUI});
        // A look button without a Button component still gets the navigation component, but no
        // click handler.
        if (engine::Button* button = lookButton->GetComponent<engine::Button>()) {
            button->onClick().Subscribe(
                HomeWidgets::Calling(navButton, [](CustomizationNavBarButton& nav) { nav.OnClick(); }));
        }
    }
    return editor;
}

} // namespace varmo
