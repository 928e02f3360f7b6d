#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/stage/CategoryType.h"
#include "game/story/customization/CustomizationType.h"
#include "game/story/customization/CustomizationViewObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace varmo {

class CameraController;
class CustomizationModel;
class CustomizationShopView;
class CustomizationViewUI;
class ICustomizable;
class NpcController;
class PlayerController;
struct ItemToCustomizationCardDto;

// Runs the look editor inside a chapter: opens it for one kind of customization on the main character or
// the customisable non-player character, previews every tapped card on the rig, sends the reader to the
// shop for what is still unpaid, and on confirmation writes the chosen look to the user record and raises
// OnCustomizationEnd, which the customization and set-up nodes wait for.
//
// One editor at a time: an entry operation while one is open is refused (logged). The end resets the
// controller before the event is raised, so a handler may open the next editor at once.
class CustomizationController : public engine::Behaviour {
public:
    // The editor was confirmed and has closed.
    static engine::Event<> OnCustomizationEnd;

    enum class State { Closed, Open, InShop, Confirming };

    struct Fields {
        engine::Ref<CustomizationViewUI> _viewUI;
        engine::Ref<CustomizationShopView> _shopView;
        // The editor's pages: the editor, the shop and the confirmation.
        engine::Ref<engine::GameObject> _customizationPanel;
        engine::Ref<engine::GameObject> _shoppingPanel;
        engine::Ref<engine::GameObject> _confirmationPanel;
        engine::Ref<engine::GameObject> _gameUI;
        engine::Ref<CameraController> _backgroundCamera;
        engine::Ref<PlayerController> _player;
        engine::Ref<NpcController> _npc;
    };

    CustomizationController(engine::GameObject& owner, Fields fields);
    ~CustomizationController() override;

    // Entry operations; each opens the editor.
    // The first set-up of the main character (the set-up panels call it).
    void OnboardingCustomization();
    // The reader's own change of looks between lines (the navigation bar button).
    void CasualCustomization();
    // A story step that dresses the heroine for a section: the listed slots start from the section's look.
    engine::Task<> MandatoryCustomization(std::vector<CategoryType> categories, int section);
    // A story event's costume pieces.
    void EventCustomization(std::vector<CategoryType> categories, int eventId);
    // The customisable non-player character at position npcId of the chapter's list.
    void NpcCustomization(int npcId);

    // Bound to the editor's controls.
    // Leaves the editor: the shop for unpaid items, else the confirmation page.
    void CreateShoppingCart();
    // Writes the chosen look and ends the editor; acts once per editor and never with unpaid items.
    engine::Task<> ConfirmCustomization();
    // Back from the shop to the editor.
    void CloseShoppingCart();
    // Back from the confirmation page to the editor.
    void DeclineCustomization();

    // A tapped card: previewed on the rig and framed.
    void CardClicked(const ItemToCustomizationCardDto& cardDto);

    State GetState() const { return _state; }
    CustomizationType GetCustomizationType() const { return _customizationType; }
    const std::vector<CategoryType>& Categories() const { return _categories; }
    // The working copy of the rig while the editor is open; null otherwise.
    const CustomizationViewObject* View() const { return _customizationView.get(); }
    const CustomizationModel* Model() const { return _customizationModel.get(); }

    void OnDestroy() override;

private:
    bool CanOpen(CustomizationType type) const;
    // The heroine's rig; null when the scene has none, and the editor has then ended at once.
    PlayerController* MainCharacter();
    // Logs why no editor opens and announces the end, so a step waiting for it goes on.
    void EndWithoutEditor(std::string_view reason);
    void StartCustomization(std::vector<CategoryType> categories, int section, ICustomizable& rig,
                            CustomizationType type);
    void HideNpc();
    void RestoreNpc();
    // Whether every chosen item is owned now; the shop may have been left with lines unbought.
    bool HasUnpaidItems() const;
    engine::Task<> RecordEventChoice(std::string paidKey, std::string choiceKey, int itemCount, int chosen);
    engine::Task<> SaveChoice();
    engine::Task<> EndCustomization();
    void OpenFirstTab();

    Fields _fields;
    std::unique_ptr<CustomizationViewObject> _customizationView;
    std::unique_ptr<CustomizationModel> _customizationModel;
    std::vector<CategoryType> _categories;
    CustomizationType _customizationType = CustomizationType::Onboarding;
    int _customizationId = 0;
    bool _npcActive = false;
    State _state = State::Closed;
    engine::Event<const ItemToCustomizationCardDto&>::ScopedSubscription _cardSubscription;
};

} // namespace varmo
