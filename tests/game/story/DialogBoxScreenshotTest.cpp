/*
 * Steps through one dialog node per text-box style, measures where each box, its line and the name
 * plate land, and saves a picture of each. A table pairs each node with the scene anchor it is
 * expected to use, and the graph is built from the same table, so loop and story advance together.
 * The background and the speaker go into the shared NodeParser content before the graph is loaded,
 * and the title card is checked last.
 */
#include "engine/core/GameObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/model/NpcEntry.h"
#include "game/stage/CameraController.h"
#include "game/stage/EffectType.h"
#include "game/story/NodeParser.h"
#include "game/story/SpeechStage.h"
#include "game/story/ui/TextOnBackground.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varmo {
namespace {

using test::GraphBuilder;

const engine::Rect screen{0.0f, 0.0f, 1080.0f, 1920.0f};

// Half a unit of slack absorbs rounding: an edge at -0.4 still counts as inside a screen starting
// at 0, one at -0.6 does not.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.XMax() <= outer.XMax() + 0.5f &&
           inner.YMax() <= outer.YMax() + 0.5f;
}

// The comparisons are strict, so boxes that just share an edge, such as 0 to 10 and 10 to 20, do
// not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

engine::Rect Bounds(engine::GameObject& object) { return engine::RectTransform::Of(object).CanvasBounds(); }

// Every text-box style over a real stage background, saved where a person can look at them
// (varmo-screenshots in the temporary folder), with the layout checks that keep them readable.
TEST(DialogBoxScreenshotTest, EveryTextBoxStyleIsAnchoredInsideTheScreenWithoutOverlap) {
    test::SpeechStage stage;
    stage.SetTyping(false);
    stage.SetPlayerName("Лина");
    const std::filesystem::path art = std::filesystem::path(VARMO_TEST_CONTENT_DIR) / "art" / "backgrounds";
    // The key has to equal forest.sprite below, which names the picture by it.
    NodeParser::content.sprites["BgForest"] =
        engine::Sprite::FromTexture(engine::Texture::FromFile((art / "forest_quadro.png").string()));
    BackgroundEntry forest;
    forest.sprite = "BgForest";
    forest.bgType = BackgroundType::Quadro;
    NodeParser::content.backgroundData.push_back(forest);
    NpcEntry mira;
    mira.name = "Мира";
    mira.shift = 1.3f;
    NodeParser::content.npcData.push_back(mira);
    NodeParser::sceneData.camera->ChangeBackground(EffectType::Blackout, 0, 0.0f, 0, false, false);

    const std::string long_line = "Ночь была тихой. Над рекой поднимался туман, и старые ворота у моста скрипели "
                                  "на ветру, будто кто-то звал меня по имени из темноты.";
    struct Style {
        const char* file;
        const char* type;
        nlohmann::json fields;
        engine::Ref<engine::GameObject> ParseEntry::*anchor;
    };
    // The anchor is a pointer to a member, resolved against the live scene on each round. Two rows
    // reuse another speaker's place: an NPC on the left is expected at the player's speak point,
    // and a tip at the storyteller's point.
    const std::vector<Style> styles = {
        {"storyteller", "A_DStorytellerNode", {{"dialogLine", long_line}}, &ParseEntry::storytellerPoint},
        {"mc_speak", "A_AMcDialogNode", {{"dialogLine", "Кто здесь? Я слышу шаги за спиной."}},
         &ParseEntry::characterSpeakPoint},
        {"mc_mind", "A_CMcMindNode", {{"dialogLine", "Только бы не оглядываться..."}}, &ParseEntry::characterMindPoint},
        {"npc_speak", "A_BNpcDialogNode", {{"npcId", 0}, {"dialogLine", "Не бойся, это всего лишь я."}},
         &ParseEntry::npcPoint},
        {"npc_mind", "A_BNpcDialogNode", {{"npcId", 0}, {"npcMind", true}, {"dialogLine", "Она совсем не изменилась."}},
         &ParseEntry::npcMindPoint},
        {"npc_left", "A_BNpcDialogNode", {{"npcId", 0}, {"left", true}, {"dialogLine", "Я пришла с другой стороны."}},
         &ParseEntry::characterSpeakPoint},
        {"tip", "H_ETipsNode", {{"dialogLine", "Нажми на экран, чтобы продолжить."}}, &ParseEntry::storytellerPoint},
    };
    GraphBuilder graph("Amber Gate0Rus0");
    // Style i becomes node i + 1, so the seven styles take nodes 1 to 7, the card node 8 and the
    // end node 9. Node 0 is passed over, as the test enters at 1.
    graph.Step("H_HEmptyNode", 0, 1);
    for (std::size_t i = 0; i < styles.size(); ++i) {
        graph.Step(styles[i].type, static_cast<int>(i) + 1, static_cast<int>(i) + 2, styles[i].fields);
    }
    const int cardIndex = static_cast<int>(styles.size()) + 1;
    graph.Step("A_GTextOnBGNode", cardIndex, cardIndex + 1,
               {{"headerLine", "Глава первая"}, {"dialogLine", "Туман над рекой"}, {"subLine", "Осень, за год до ворот"},
                {"backgroundId", 0}});
    graph.Node("I_DEndSubChapterNode", cardIndex + 1);
    stage.Load(graph);

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "varmo-screenshots";
    std::filesystem::create_directories(folder);
    // Saving a picture needs this concrete backend, so with another kind the test stops here,
    // before the story is entered.
    auto* backend = dynamic_cast<engine::RenderBackend*>(stage.harness.app.GetBackend());
    ASSERT_NE(backend, nullptr);
    ParseEntry& scene = NodeParser::sceneData;
    engine::GameObject& namePlate = *scene.nameText->gameObject().Parent();

    stage.Enter(1);
    for (const Style& style : styles) {
        SCOPED_TRACE(style.file);
        stage.RunSeconds(0.5);
        engine::GameObject& anchor = *(scene.*style.anchor);
        ASSERT_TRUE(anchor.activeSelf());
        const engine::Rect box = Bounds(anchor);
        const engine::Rect line = stage.Line().rectTransform().CanvasBounds();
        const engine::Rect plate = Bounds(namePlate);
        EXPECT_TRUE(Inside(box, screen));
        EXPECT_TRUE(Inside(plate, screen));
        EXPECT_TRUE(Inside(line, box));
        EXPECT_FALSE(Overlap(line, plate)) << "the name plate covers the line";
        // Children are measured one by one because a dot may lie outside the box; it must still be
        // on the screen and clear of the name plate.
        for (int dot = 0; dot < anchor.ChildCount(); ++dot) {
            EXPECT_TRUE(Inside(Bounds(anchor.Child(dot)), screen));
            EXPECT_FALSE(Overlap(Bounds(anchor.Child(dot)), plate)) << "a thought dot under the name plate";
        }
        // A name is expected for each style, the storyteller and the tip included.
        EXPECT_GT(scene.nameText->CharacterCount(), 0);
        EXPECT_GE(stage.Line().ResolvedFontSize(), 26.0f);
        backend->SaveScreenshot((folder / (std::string("dialog_") + style.file + ".png")).string());
        // The press comes last, as it moves the story to the next node and the box just measured
        // would no longer be the one shown. After the tip it leads to the card.
        stage.Press("exit");
    }
    // Past the stage's fade to the card's picture, which covers the card while it runs.
    stage.RunSeconds(2.5);
    engine::GameObject& card = scene.textOnBG->gameObject();
    ASSERT_TRUE(card.activeSelf());
    EXPECT_TRUE(Inside(Bounds(card), screen));
    backend->SaveScreenshot((folder / "dialog_text_on_background.png").string());
    EXPECT_TRUE(std::filesystem::exists(folder / "dialog_text_on_background.png"));
}

} // namespace
} // namespace varmo
