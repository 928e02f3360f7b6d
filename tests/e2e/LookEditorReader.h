#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerSimulation.h"
#include "game/scenes/CustomizationTemplates.h"
#include "game/stage/CategoryType.h"
#include "game/story/NodeParser.h"
#include "game/story/customization/CustomizationCard.h"
#include "game/story/customization/CustomizationController.h"
#include "game/story/customization/CustomizationModel.h"
#include "game/story/playersetup/PlayerSetUpStart.h"

#include <string>
#include <vector>

namespace varmo::e2e {

// The pages of the chapter's look editor and what a reader finds on them.
struct LookEditorPages {
    // The editor's root object under the chapter interface; null outside a chapter.
    static engine::GameObject* Root() {
        CustomizationController* editor = NodeParser::sceneData.customizationController.Get();
        return editor ? editor->gameObject().Parent()->Find("Customization") : nullptr;
    }
    static engine::GameObject* Page(const char* name) {
        engine::GameObject* root = Root();
        engine::GameObject* page = root ? root->Find(name) : nullptr;
        return page && page->activeInHierarchy() ? page : nullptr;
    }
    static engine::GameObject* Editor() { return Page(CustomizationTemplates::EditorPageName); }
    static engine::GameObject* Shop() { return Page(CustomizationTemplates::ShopPageName); }
    static engine::GameObject* Confirmation() { return Page(CustomizationTemplates::ConfirmationPageName); }
    static engine::GameObject* CrystalPopUp() { return Page("BuyCrystalPopUp"); }

    // The card of the open tab showing that item; null when the grid holds none.
    static CustomizationCard* Card(int itemId) {
        engine::GameObject* editor = Editor();
        if (!editor) {
            return nullptr;
        }
        for (CustomizationCard* card : editor->Find("Cards")->GetComponentsInChildren<CustomizationCard>()) {
            if (card->GetId() == itemId) {
                return card;
            }
        }
        return nullptr;
    }
    // The first card of the open tab that the reader owns (no crystals to pay).
    static CustomizationCard* OwnedCard() {
        engine::GameObject* editor = Editor();
        if (!editor) {
            return nullptr;
        }
        for (CustomizationCard* card : editor->Find("Cards")->GetComponentsInChildren<CustomizationCard>()) {
            const ItemToCustomizationCardDto& info = card->cardInfo();
            if (info.currency != Currency::Crystal || info.isBought) {
                return card;
            }
        }
        return nullptr;
    }
    static bool TapTab(CategoryType tab) {
        engine::GameObject* editor = Editor();
        engine::GameObject* button =
            editor ? editor->Find("Tabs/" + std::string(CategoryName(tab))) : nullptr;
        return button && button->activeInHierarchy() && engine::ui::Tap(*button);
    }
    static bool PlayUnlocked() {
        engine::GameObject* editor = Editor();
        engine::GameObject* play = editor ? editor->Find("PlayButton") : nullptr;
        return play && play->GetComponent<engine::Button>()->interactable();
    }
};

// What a hurried reader does at the main character's set-up and in a look editor the story opens, one tap per
// call: the greeting and the default name; then, in the editor, an owned item for every chosen one still to
// pay (she does not shop), the accessories tab (a new reader's play button waits for it) and the play button;
// the confirmation is accepted. What was tapped ("CharacterSettingPanel", "LookEditor"); empty when neither
// is up.
inline std::string StepThroughLookEditor() {
    if (PlayerSetUpStart* setUp = NodeParser::sceneData.characterSettingPanel.Get();
        setUp && setUp->gameObject().activeInHierarchy()) {
        for (const char* next : {"GreetingsPanel/Card/NextButton", "EntryNamePanel/Card/NextButton"}) {
            engine::GameObject* button = setUp->gameObject().Find(next);
            if (button && button->activeInHierarchy() &&
                button->GetComponent<engine::Button>()->interactable()) {
                engine::ui::Tap(*button);
            }
        }
        return "CharacterSettingPanel";
    }
    CustomizationController* editor = NodeParser::sceneData.customizationController.Get();
    if (!editor || editor->GetState() == CustomizationController::State::Closed) {
        return {};
    }
    if (engine::GameObject* confirmation = LookEditorPages::Confirmation()) {
        engine::ui::Tap(*confirmation->Find("Panel/ConfirmButton"));
    } else if (engine::GameObject* shop = LookEditorPages::Shop()) {
        engine::ui::Tap(*shop->Find("BackButton"));
    } else if (LookEditorPages::Editor() && editor->Model() && editor->View()) {
        const std::vector<ItemToCustomizationCardDto> unpaid =
            editor->Model()->GetPaidItems(editor->View()->GetIndexes());
        CustomizationCard* owned = LookEditorPages::OwnedCard();
        if (!unpaid.empty() && owned && owned->cardInfo().category == unpaid.front().category) {
            engine::ui::Tap(owned->gameObject());
        } else if (!unpaid.empty()) {
            LookEditorPages::TapTab(unpaid.front().category);
        } else if (!LookEditorPages::PlayUnlocked()) {
            LookEditorPages::TapTab(CategoryType::Accessory);
        } else {
            engine::ui::Tap(*LookEditorPages::Editor()->Find("PlayButton"));
        }
    }
    return "LookEditor";
}

} // namespace varmo::e2e
