#pragma once

#include "engine/core/Ref.h"
#include "game/stage/CategoryType.h"
#include "game/story/AnswerStage.h"

#include <string>

namespace engine {
class GameObject;
}

namespace varmo {
class CustomizationController;
class NpcController;
class PlayerController;
struct ItemToCustomizationCardDto;
} // namespace varmo

namespace varmo::test {

// The chapter scene's look editor over a booted "Amber Gate": the stage (background, main character, the
// customisable character), a chapter interface object and the editor's pages with their controller, built
// as the "Story" scene builds them. The hub holds the test look lists of FillLookContent. Counts the
// editor's end events; the editor's static events are cleared when it goes.
class LookEditorStage : public AnswerStage {
public:
    LookEditorStage();
    ~LookEditorStage();

    CustomizationController& Editor() const;
    PlayerController& Player() const;
    NpcController& Npc() const;
    // The open editor's card of the tab with that look item index; the test fails when there is none.
    const ItemToCustomizationCardDto& Card(CategoryType tab, int itemId) const;
    // Taps the card as the card grid reports a tap.
    void Tap(CategoryType tab, int itemId) const;

    engine::Ref<engine::GameObject> gameUI;
    engine::Ref<CustomizationController> editor;
    int ends = 0;
};

} // namespace varmo::test
