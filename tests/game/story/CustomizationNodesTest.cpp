/*
 * Runs the story steps that open the look editor, inside a small chapter graph, and checks that
 * the story waits for the reader and then reaches the next node. StepGraph places the step under
 * test between a start node and a safe node. A test loads that graph, enters the step, inspects
 * the editor and the stored settings, confirms, and reads the stored node. Further tests cover a
 * chapter with no editor, validation of the step's fields, and the player set-up panel that hands
 * over to the onboarding editor.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/scenes/PlayerSetUpTemplates.h"
#include "game/stage/LookContent.h"
#include "game/stage/PlayerController.h"
#include "game/story/LookEditorStage.h"
#include "game/story/NodeParser.h"
#include "game/story/customization/CustomizationController.h"
#include "game/story/customization/CustomizationPlayButton.h"
#include "game/story/nodes/CustomizationNode.h"
#include "game/story/nodes/PlayerSetUpNode.h"
#include "game/story/nodes/ValidationReport.h"
#include "game/story/playersetup/PlayerSetUpStart.h"
#include "tests/game/support/GraphBuilder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace varmo {
namespace {

using nlohmann::json;
using State = CustomizationController::State;
using test::GraphBuilder;
using test::LookEditorStage;

// The step under test has index 5 and leads to 10. A stored node of 10 therefore means that the
// step has ended.
constexpr int StepIndex = 5;
constexpr int AfterIndex = 10;

// The chain is 0 to 5 to 10 to 99, where 99 is the sub-chapter's end. The given fields go to the
// middle step only.
json StepGraph(const std::string& type, const json& fields) {
    return json::parse(GraphBuilder("Amber Gate0Rus0")
                           .Step("I_AStartNode", 0, StepIndex)
                           .Step(type, StepIndex, AfterIndex, fields)
                           .Step("H_ASafeNode", AfterIndex, 99)
                           .Node("I_DEndSubChapterNode", 99)
                           .Json());
}

struct StepCase {
    const char* what;
    json fields;
    CustomizationType opens;
    std::vector<CategoryType> tabs;
    // Expected settings after the editor opens. An empty optional means that the key must be
    // absent, which is not the same as a stored 0.
    std::optional<int> eventDress;
    std::optional<int> eventHair;
};

void PrintTo(const StepCase& step, std::ostream* out) {
    *out << step.what;
}

class CustomisationStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(CustomisationStepTest, OpensTheEditorOnItsTabsAndLeavesOnceTheReaderConfirms) {
    const StepCase& step = GetParam();
    LookEditorStage stage;
    NodeParser::ChapterContent& content = NodeParser::content;
    // The mandatory case asks for section 2, so the hairs and accessories need that section or the
    // editor would have no cards for those tabs.
    for (HairstyleEntry& hair : content.hairData) {
        hair.section = 2;
    }
    for (AccessoryEntry& accessory : content.accessoryData) {
        accessory.section = 2;
    }
    EventDressEntry dresses;
    dresses.index = 0;
    dresses.dresses = {test::Dress(0, "Gown")};
    content.eventDressData = {dresses};
    NpcEntry yan;
    NpcVariant look;
    look.skin = test::Skin(0, "YanSkin");
    yan.variants = {look};
    content.npcCustomizedData = {yan};
    // Stored beforehand to show that a step without event hair leaves the older id alone: 7 is
    // expected in each case.
    PlayerPrefsHandler::Store().SetInt(PlayerPrefsHandler::CURRENT_EVENT_HAIR_ID_INT(), 7);

    stage.LoadGraph(StepGraph("G_ACustomisationMCNode", step.fields));
    stage.Enter(StepIndex);
    stage.RunSeconds(0.5);

    ASSERT_EQ(stage.Editor().GetState(), State::Open);
    EXPECT_EQ(stage.Editor().GetCustomizationType(), step.opens);
    EXPECT_EQ(stage.Editor().Categories(), step.tabs);
    EXPECT_FALSE(stage.gameUI->activeSelf());
    platform::SettingsStore& settings = PlayerPrefsHandler::Store();
    // Looks for the key first, so that a missing setting can be told from the value 0 that the
    // event dress case stores.
    const auto stored = [&settings](const std::string& key) -> std::optional<int> {
        return settings.HasKey(key) ? std::optional<int>(settings.GetInt(key)) : std::nullopt;
    };
    EXPECT_EQ(stored(PlayerPrefsHandler::CURRENT_EVENT_DRESS_ID_INT()), step.eventDress);
    EXPECT_EQ(stored(PlayerPrefsHandler::CURRENT_EVENT_HAIR_ID_INT()), step.eventHair);
    if (step.opens == CustomizationType::Mandatory) {
        // The section id is kept both in the static field and in the settings.
        EXPECT_EQ(NodeParser::customizationId, 2);
        EXPECT_EQ(stored(PlayerPrefsHandler::CURRENT_COSTUMIZATION_ID_INT()), 2);
    }
    // With the editor open, the story must not have moved on yet.
    EXPECT_NE(stage.StoredNode(), AfterIndex);

    // A character editor already ends at the cart, while the other kinds need the confirmation.
    // Making both calls lets one test body serve all three cases.
    stage.Editor().CreateShoppingCart();
    stage.Editor().ConfirmCustomization();
    stage.RunSeconds(0.5);
    EXPECT_EQ(stage.StoredNode(), AfterIndex);
    EXPECT_TRUE(stage.gameUI->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CustomisationStepTest,
    ::testing::Values(StepCase{"a section look of hair and accessories",
                               {{"type", "Player"}, {"hair", true}, {"accessories", true}, {"sectionId", 2}},
                               CustomizationType::Mandatory,
                               {CategoryType::Hair, CategoryType::Accessory},
                               std::nullopt,
                               7},
                      StepCase{"an event dress only",
                               {{"type", "Event"}, {"dress", true}, {"sectionId", 0}},
                               CustomizationType::Event,
                               {CategoryType::EventDress},
                               0,
                               7},
                      StepCase{"the customisable character",
                               {{"type", "Npc"}, {"sectionId", 0}},
                               CustomizationType::Npc,
                               {CategoryType::Npc},
                               std::nullopt,
                               7}),
    [](const ::testing::TestParamInfo<StepCase>& info) {
        // Names come from the editor type, so two cases with the same type would clash.
        return std::string(EnumValueName(info.param.opens));
    });

TEST(CustomisationStepTest, AChapterWithoutAnEditorGoesOn) {
    test::AnswerStage stage;
    stage.LoadGraph(StepGraph("G_ACustomisationMCNode", {{"type", "Player"}, {"dress", true}}));
    // No editor exists on this stage, so the step must finish by itself at once. Time is not
    // advanced before the check.
    stage.Enter(StepIndex);
    EXPECT_EQ(stage.StoredNode(), AfterIndex);
}

TEST(CustomisationStepTest, ValidationNamesAnEmptyPlayerOrEventStepAndAnNpcStepWithCategories) {
    // The second value is a fragment of the expected message, and an empty one means that the
    // fields are valid. Player and event steps need at least one category, while a character step
    // must have none.
    const std::vector<std::pair<json, std::string>> cases{
        {{{"type", "Player"}}, "Empty customization"},
        {{{"type", "Event"}}, "Empty customization"},
        {{{"type", "Npc"}, {"hair", true}}, "Wrong customization"},
        {{{"type", "Player"}, {"dress", true}}, ""},
        {{{"type", "Npc"}}, ""},
    };
    for (const auto& [fields, problem] : cases) {
        SCOPED_TRACE(fields.dump());
        test::AnswerStage stage;
        ChapterGraph& graph = stage.LoadGraph(StepGraph("G_ACustomisationMCNode", fields));
        ValidationReport report;
        // Validates only the step itself, so the rest of the graph can't add messages to the
        // count.
        graph.FindByIndex(StepIndex)->Validate(report);
        if (problem.empty()) {
            EXPECT_TRUE(report.Empty());
        } else {
            ASSERT_EQ(report.Messages().size(), 1u);
            EXPECT_NE(report.Messages()[0].find(problem), std::string::npos) << report.Messages()[0];
        }
    }
}

struct TutorialCase {
    const char* what;
    // Empty stands for a device on which the setting was never written.
    std::optional<int> tutorialBefore;
    // The completion event goes out unless the stored value is already 1, so both a missing value
    // and 0 send it.
    bool tutorialSent;
    // Here it matters only that a value exists: 0 unlocks the play button just as 1 does, and a
    // missing value keeps it locked.
    bool playUnlocked;
};

void PrintTo(const TutorialCase& tutorial, std::ostream* out) {
    *out << tutorial.what;
}

class PlayerSetUpStepTest : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(PlayerSetUpStepTest, EndsWithTheOnboardingEditorAndReportsTheFirstSetUpOnce) {
    const TutorialCase& tutorial = GetParam();
    LookEditorStage stage;
    platform::SettingsStore& settings = PlayerPrefsHandler::Store();
    if (tutorial.tutorialBefore) {
        settings.SetInt(PlayerPrefsHandler::TUTORIAL_INT, *tutorial.tutorialBefore);
    }
    const engine::Ref<CustomizationController> editor = stage.editor;
    // The callback joins the two halves of the set-up: when the panel is done, it opens the
    // onboarding editor. The scene data must know the panel before the step is entered, because
    // the step shows it from there.
    PlayerSetUpStart& panel =
        PlayerSetUpTemplates::Build(*stage.canvas, nullptr, [editor] { editor->OnboardingCustomization(); });
    NodeParser::sceneData.characterSettingPanel = panel;

    stage.LoadGraph(StepGraph("H_DPlayerSetUpNode", {{"hideName", true}}));
    stage.Enter(StepIndex);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_FALSE(stage.gameUI->activeSelf());
    // With hideName set, this leads straight to the editor and no name has to be entered.
    panel.ToEnterName();
    stage.RunSeconds(0.5);
    ASSERT_EQ(stage.Editor().GetState(), State::Open);
    EXPECT_EQ(stage.Editor().GetCustomizationType(), CustomizationType::Onboarding);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    engine::Button& play = *stage.canvas->GetComponentsInChildren<CustomizationPlayButton>(true)
                                .at(0)
                                ->gameObject()
                                .GetComponent<engine::Button>();
    // Read before any tab is changed, since reaching the accessories tab would unlock the button
    // in all cases.
    EXPECT_EQ(play.interactable(), tutorial.playUnlocked);

    stage.Editor().ConfirmCustomization();
    stage.RunSeconds(0.5);
    EXPECT_EQ(stage.StoredNode(), AfterIndex);
    EXPECT_TRUE(stage.gameUI->activeSelf());
    // Confirmation stores 1 whatever was there before, so the next set-up on this device no longer
    // reports the tutorial.
    EXPECT_EQ(settings.GetInt(PlayerPrefsHandler::TUTORIAL_INT), 1);
    EXPECT_EQ(stage.Sent("tutorial_completion").size(), tutorial.tutorialSent ? 1u : 0u);
    // Sent once with the story's name as its only argument, even when the tutorial had been
    // completed earlier.
    EXPECT_EQ(stage.Sent("character_complete"), (std::vector<std::vector<std::string>>{{"Amber Gate"}}));

    // A later editor of the chapter does not finish the set-up again.
    stage.Editor().CasualCustomization();
    stage.Editor().ConfirmCustomization();
    stage.RunSeconds(0.5);
    EXPECT_EQ(stage.Sent("character_complete").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Tutorial, PlayerSetUpStepTest,
                         ::testing::Values(TutorialCase{"a new device", std::nullopt, true, false},
                                           TutorialCase{"a set-up begun before", 0, true, true},
                                           TutorialCase{"a set-up done before", 1, false, true}),
                         [](const ::testing::TestParamInfo<TutorialCase>& info) {
                             // Gives Missing, Stored0 and Stored1, taken from the value before the
                             // set-up.
                             return info.param.tutorialBefore
                                        ? "Stored" + std::to_string(*info.param.tutorialBefore)
                                        : std::string("Missing");
                         });

} // namespace
} // namespace varmo
