/*
 * Puts the look editor on the AnswerStage scene for tests. The constructor fills the look content
 * first, builds the editor over the shared scene data and then runs one frame. Afterwards a test
 * reaches cards through Card() and taps them through Tap(), which raises the static click event
 * directly, with no pointer input involved.
 */
#include "game/story/LookEditorStage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/LookEditorTemplates.h"
#include "game/stage/CameraController.h"
#include "game/stage/LookContent.h"
#include "game/stage/NpcController.h"
#include "game/stage/PlayerController.h"
#include "game/story/NodeParser.h"
#include "game/story/StoryArt.h"
#include "game/story/customization/CustomizationCard.h"
#include "game/story/customization/CustomizationController.h"
#include "game/story/customization/CustomizationModel.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace varmo::test {

LookEditorStage::LookEditorStage() {
    ShowStage();
    FillLookContent();
    Player().SetServerSprites();
    ParseEntry& scene = NodeParser::sceneData;
    engine::RectTransform& ui = engine::RectTransform::Create("GameUI", *canvas);
    ui.FillParent();
    gameUI = ui.gameObject();
    scene.gameUI = gameUI;
    // The crystal icon when a test put it in the chapter's pictures.
    const auto crystal = NodeParser::content.sprites.find(StoryArt::Crystal);
    editor = LookEditorTemplates::Build(
        *canvas, scene, nullptr, crystal == NodeParser::content.sprites.end() ? nullptr : crystal->second);
    // The handler holds this stage's address in a static event, so the destructor has to clear
    // that event before the counter is gone.
    CustomizationController::OnCustomizationEnd.Subscribe([this] { ++ends; });
    harness.app.RunFrames(1);
}

// Clear() empties the whole event, including handlers a test added itself, so two of these stages
// should not be alive together.
LookEditorStage::~LookEditorStage() {
    CustomizationController::OnCustomizationEnd.Clear();
    CustomizationCard::OnClicked.Clear();
    CameraController::NodeFinished.Clear();
}

CustomizationController& LookEditorStage::Editor() const {
    return *editor;
}

PlayerController& LookEditorStage::Player() const {
    return *NodeParser::sceneData.player;
}

NpcController& LookEditorStage::Npc() const {
    return *NodeParser::sceneData.npc;
}

// A closed editor without a model and an unknown item end the same way. The throw follows the
// recorded failure because a reference cannot stand for "no card".
const ItemToCustomizationCardDto& LookEditorStage::Card(CategoryType tab, int itemId) const {
    const CustomizationModel* model = Editor().Model();
    const ItemToCustomizationCardDto* card = model ? model->GetItemCard(tab, itemId) : nullptr;
    if (!card) {
        ADD_FAILURE() << "the editor has no " << CategoryName(tab) << " card " << itemId;
        throw std::runtime_error("no such card");
    }
    return *card;
}

void LookEditorStage::Tap(CategoryType tab, int itemId) const {
    // A copy: the raise may rebuild the model's cards.
    const ItemToCustomizationCardDto card = Card(tab, itemId);
    CustomizationCard::OnClicked.Raise(card);
}

} // namespace varmo::test
