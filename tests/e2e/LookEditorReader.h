#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerSimulation.h"
#include "game/scenes/CustomizationTemplates.h"
#include "game/stage/CategoryType.h"
#include "game/story/NodeParser.h"
#include "game/story/customization/CustomizationCard.h"
#include "game/story/customization/CustomizationController.h"
#include "game/story/playersetup/PlayerSetUpStart.h"

#include <string>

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

// What a hurried reader does at the main character's set-up and in a look editor the story opens: the
// greeting and the default name, then every tab once (a new reader's play button waits for the accessories),
// the look as it stands, confirmed; a shop is paid for, and when the crystals do not reach, the reader goes
// back and wears what she owns. One tap per call, so a reading loop can call it every frame; true while it
// acts.
class LookEditorReader {
public:
    bool Step() {
        if (PlayerSetUpStart* setUp = NodeParser::sceneData.characterSettingPanel.Get();
            setUp && setUp->gameObject().activeInHierarchy()) {
            for (const char* next : {"GreetingsPanel/Card/NextButton", "EntryNamePanel/Card/NextButton"}) {
                engine::GameObject* button = setUp->gameObject().Find(next);
                if (button && button->activeInHierarchy() &&
                    button->GetComponent<engine::Button>()->interactable()) {
                    engine::ui::Tap(*button);
                    return true;
                }
            }
            return true;
        }
        CustomizationController* editor = NodeParser::sceneData.customizationController.Get();
        if (!editor || editor->GetState() == CustomizationController::State::Closed) {
            tabsSeen = 0;
            wearOwned = false;
            return false;
        }
        if (engine::GameObject* popUp = LookEditorPages::CrystalPopUp()) {
            wearOwned = true;
            engine::ui::Tap(*popUp->Find("Panel/OkButton"));
            return true;
        }
        if (engine::GameObject* confirmation = LookEditorPages::Confirmation()) {
            engine::ui::Tap(*confirmation->Find("Panel/ConfirmButton"));
            return true;
        }
        if (engine::GameObject* shop = LookEditorPages::Shop()) {
            return StepInShop(*shop);
        }
        if (LookEditorPages::Editor()) {
            return StepInEditor(*editor);
        }
        return true;
    }

private:
    bool StepInShop(engine::GameObject& shop) {
        if (wearOwned) {
            engine::ui::Tap(*shop.Find("BackButton"));
            tabsSeen = 0;
            return true;
        }
        for (engine::Button* button : shop.Find("Lines")->GetComponentsInChildren<engine::Button>()) {
            if (button->gameObject().name() == "BuyButton" && button->gameObject().activeInHierarchy()) {
                engine::ui::Tap(button->gameObject());
                return true;
            }
        }
        engine::GameObject* next = shop.Find("ContinueButton");
        if (next->GetComponent<engine::Button>()->interactable()) {
            engine::ui::Tap(*next);
        }
        return true;
    }

    bool StepInEditor(CustomizationController& editor) {
        const std::vector<CategoryType>& tabs = editor.Categories();
        if (tabsSeen < static_cast<int>(tabs.size())) {
            const CategoryType tab = tabs[static_cast<std::size_t>(tabsSeen)];
            ++tabsSeen;
            LookEditorPages::TapTab(tab);
            if (wearOwned) {
                if (CustomizationCard* owned = LookEditorPages::OwnedCard()) {
                    engine::ui::Tap(owned->gameObject());
                }
            }
            return true;
        }
        if (LookEditorPages::PlayUnlocked()) {
            engine::ui::Tap(*LookEditorPages::Editor()->Find("PlayButton"));
        }
        return true;
    }

    int tabsSeen = 0;
    bool wearOwned = false;
};

} // namespace varmo::e2e
