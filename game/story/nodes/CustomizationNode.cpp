/*
 * Hands the stage over to the look editor and resumes the story when the reader is done. Parse
 * hides the cast, registers for the editor's end event, stores the ids the chosen kind of step
 * needs and only then opens the editor in the matching mode. Player and Event steps pass it the
 * tabs built by Categories, while an Npc step passes only the character's id. Both ways out, the
 * end event and a missing editor, switch the game UI on again before leaving by "exit".
 */
#include "game/story/nodes/CustomizationNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/model/EmotionEnum.h"
#include "game/stage/NpcController.h"
#include "game/story/NodeParser.h"
#include "game/story/customization/CustomizationController.h"
#include "game/story/nodes/StageCast.h"
#include "game/story/nodes/ValidationReport.h"

#include <functional>

namespace varmo {

G_ACustomisationMCNode::G_ACustomisationMCNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    type = fields.Get<CustomizationNodeType>("type", type);
    hair = fields.Get<bool>("hair");
    dress = fields.Get<bool>("dress");
    accessories = fields.Get<bool>("accessories");
    sectionId = fields.Get<int>("sectionId");
    sectionName = fields.Get<std::string>("sectionName");
    additionalId = fields.Get<int>("additionalId");
    additionalName = fields.Get<std::string>("additionalName", additionalName);
}

// The two kinds list their tabs in different orders: hair, dress, accessory for Player, but dress,
// hair, accessory for Event. An Event step with hair and dress set therefore gives EventDress,
// EventHair. An Npc step gives an empty list.
std::vector<CategoryType> G_ACustomisationMCNode::Categories() const {
    std::vector<CategoryType> categories;
    if (type == CustomizationNodeType::Player) {
        if (hair) {
            categories.push_back(CategoryType::Hair);
        }
        if (dress) {
            categories.push_back(CategoryType::Dress);
        }
        if (accessories) {
            categories.push_back(CategoryType::Accessory);
        }
    } else if (type == CustomizationNodeType::Event) {
        if (dress) {
            categories.push_back(CategoryType::EventDress);
        }
        if (hair) {
            categories.push_back(CategoryType::EventHair);
        }
        if (accessories) {
            categories.push_back(CategoryType::EventAccessory);
        }
    }
    return categories;
}

void G_ACustomisationMCNode::Parse() {
    BaseNode::Parse();
    ParseEntry& scene = NodeParser::sceneData;
    HideStageCast(scene);
    CustomizationController* editor = scene.customizationController.Get();
    // With no editor the end event would not come, so the node restores the UI and leaves here
    // instead of waiting.
    if (!editor) {
        engine::Log::Error(Describe() + ": the scene has no look editor; the story goes on");
        if (engine::GameObject* ui = scene.gameUI.Get()) {
            ui->SetActive(true);
        }
        NextNode("exit");
        return;
    }
    // Registered before any editor call below, so an end event cannot arrive unheard. The handler
    // looks the UI up again when it runs and keeps no pointer from before the editing.
    WaitFor(CustomizationController::OnCustomizationEnd, std::function<void()>([this] {
                if (engine::GameObject* ui = NodeParser::sceneData.gameUI.Get()) {
                    ui->SetActive(true);
                }
                NextNode("exit");
            }));

    platform::SettingsStore& settings = PlayerPrefsHandler::Store();
    switch (type) {
    case CustomizationNodeType::Player:
        // The section id is kept both in the running chapter's state and in the settings, and both
        // are set before the editor opens.
        NodeParser::customizationId = sectionId;
        settings.SetInt(PlayerPrefsHandler::CURRENT_COSTUMIZATION_ID_INT(), sectionId);
        editor->MandatoryCustomization(Categories(), sectionId);
        break;
    case CustomizationNodeType::Event:
        // Only the pieces this step offers overwrite their stored id. With dress alone and
        // sectionId 3, the event dress id becomes 3 and the event hair id keeps its earlier value.
        if (dress) {
            settings.SetInt(PlayerPrefsHandler::CURRENT_EVENT_DRESS_ID_INT(), sectionId);
        }
        if (hair) {
            settings.SetInt(PlayerPrefsHandler::CURRENT_EVENT_HAIR_ID_INT(), sectionId);
        }
        editor->EventCustomization(Categories(), sectionId);
        break;
    case CustomizationNodeType::Npc:
        // Puts the character into its first variant before the editor opens. A scene without the
        // character skips only this; the editor is opened all the same.
        if (NpcController* npc = scene.npc.Get()) {
            npc->SetCustomizedSprite(sectionId, additionalId, 0, 0, EmotionEnum::Normal, false, false,
                                     MonologueState::NoMonologue);
        }
        editor->NpcCustomization(sectionId);
        break;
    }
}

void G_ACustomisationMCNode::Validate(ValidationReport& report) const {
    // The three flags choose tabs, which an Npc step does not have, so a flag set there is an
    // error. For the other kinds no flag at all would open the editor with an empty tab list.
    const bool offersAny = hair || dress || accessories;
    if (type == CustomizationNodeType::Npc) {
        if (offersAny) {
            report.Error(*this, "Wrong customization");
        }
    } else if (!offersAny) {
        report.Error(*this, "Empty customization");
    }
}

} // namespace varmo
