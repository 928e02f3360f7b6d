/*
 * Builds, on a booted game, the part of a story scene that answer tests need, and gives tests the
 * means to drive and inspect it. The constructor publishes its objects through
 * NodeParser::sceneData and the loaders fill NodeParser::content; both are static, so the
 * destructor resets them, and two stages alive at once would overwrite each other. A test
 * typically stores its entries, loads a graph, enters a node by number, and then reads back the
 * stored node, the database entries or the analytics events. ShowStage is an optional step that
 * adds the background and the characters.
 */
#include "game/story/AnswerStage.h"

#include "engine/core/GameObject.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/RectTransform.h"
#include "game/datasets/AccessoriesData.h"
#include "game/datasets/BackgroundData.h"
#include "game/datasets/DressData.h"
#include "game/datasets/HairData.h"
#include "game/datasets/NpcData.h"
#include "game/datasets/SkinData.h"
#include "game/model/ContentDocument.h"
#include "game/stage/BackgroundHandler.h"
#include "game/stage/CameraController.h"
#include "game/stage/NpcController.h"
#include "game/stage/PlayerController.h"
#include "game/story/ChapterGraph.h"
#include "game/story/NodeParser.h"
#include "game/story/NodeWalker.h"
#include "game/story/answers/Choice.h"
#include "game/story/answers/ChoicesWithTimer.h"
#include "game/story/graph/DialogGraphLoader.h"
#include "game/story/nodes/BaseNode.h"
#include "game/story/ui/LoadingTransparentPanel.h"
#include "game/story/ui/SpeechTextController.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

namespace varmo::test {

AnswerStage::AnswerStage() {
    harness.app.SetBackend(std::make_unique<engine::HeadlessBackend>());
    // Raised ahead of the boot; the trigger tests later hold or fail writes through
    // harness.faults.
    harness.injectFaults = true;
    // A throw here means the destructor will not run. That leaves nothing behind, because this
    // class publishes its static state only further down.
    if (!harness.BootToFirstScene()) {
        throw std::runtime_error("the game did not reach its first scene");
    }
    NetworkManager& network = harness.Manager();
    for (const Book& book : network.GetBookInfo()) {
        // The name must match exactly, since the keys used with this stage, such as "nodeAmber
        // Gate", are built on it.
        if (book.name == "Amber Gate") {
            network.SetCurrentBook(book);
        }
    }
    // The library receives the address of a member, so the destructor has to withdraw it before
    // that member goes.
    SpriteLibrary::Publish(&sprites);

    engine::Canvas& storyCanvas = engine::Canvas::Create("StoryCanvas");
    canvas = storyCanvas.gameObject();
    // An event system that the first scene has left current is reused, so that taps do not meet
    // two of them.
    if (!engine::EventSystem::Current()) {
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    }
    engine::RectTransform& zoneRect = engine::RectTransform::Create("InputZone", *canvas);
    zoneRect.FillParent();
    engine::Image& zone = zoneRect.gameObject().AddComponent<engine::Image>();
    zone.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    inputZone = zone;

    ParseEntry& scene = NodeParser::sceneData;
    // Starting from a blank entry drops references that the booted game or an earlier test may
    // have left in the static.
    scene = ParseEntry();
    scene.inputZone = zone;
    SpeechTextController::Create(*canvas, inputZone, scene);
    auto crystal = sprites.Load("IconCrystal");
    auto ad = sprites.Load("IconAdBadge");
    auto friendship = sprites.Load("IconFriendship");
    auto love = sprites.Load("IconHeart");
    // Elements in braces are evaluated from left to right, so the icons are awaited in the order
    // crystal, ad, friendship, love.
    AnswerWidgets::Build(*canvas, scene,
                         AnswerWidgets::Art{harness.Await(crystal), harness.Await(ad),
                                            harness.Await(friendship), harness.Await(love)});
    ChoicesWithTimer::Create(*canvas, scene);
    scene.loadingTransparent = LoadingTransparentPanel::Create(*canvas).gameObject();
    harness.app.RunFrames(1);
}

// The body runs before the members are destroyed, so the static content, references and event
// handlers are dropped while the harness and the sprites still exist.
AnswerStage::~AnswerStage() {
    NodeParser::ClearContent();
    NodeParser::sceneData = ParseEntry();
    Choice::OnAnswered.Clear();
    Choice::OnPaymentStarted.Clear();
    SpriteLibrary::Publish(nullptr);
}

ChapterGraph& AnswerStage::LoadGraph(const nlohmann::json& graph) {
    auto loaded = std::make_unique<ChapterGraph>(DialogGraphLoader::Load(graph.dump(), "Amber Gate0Rus0"));
    // The reference is taken before the pointer is moved. The graph itself stays where it is on
    // the heap, so the reference holds even when subChapters grows.
    ChapterGraph& chapterGraph = *loaded;
    NodeParser::content.subChapters.push_back(std::move(loaded));
    return chapterGraph;
}

// Searches the sub-chapters in the order they were loaded, so if two graphs share a number the
// first one wins. The node returned is the one asked for, even if the story has already moved on:
// entering a branch 5 may leave the resume point at 10. An unknown number throws and so ends the
// test.
BaseNode& AnswerStage::Enter(int index) {
    for (const auto& graph : NodeParser::content.subChapters) {
        if (BaseNode* node = graph->FindByIndex(index)) {
            NodeWalker::Enter(*node);
            harness.app.RunFrames(1);
            return *node;
        }
    }
    throw std::out_of_range("no node " + std::to_string(index));
}

// Works in three steps that must keep their order: the data sets, then the pictures they name,
// then the objects that show them.
void AnswerStage::ShowStage() {
    const std::filesystem::path amber = std::filesystem::path(VARMO_TEST_CONTENT_DIR) / "books" / "amber";
    NodeParser::ChapterContent& content = NodeParser::content;
    content.skinData = ContentDocument::Load<SkinData>(amber / "SkinData.json").skinsSet;
    content.hairDataShop = ContentDocument::Load<HairData>(amber / "HairDataShop.json").hairsSet;
    content.dressDataShop = ContentDocument::Load<DressData>(amber / "DressDataShop.json").dressesSet;
    content.accessoryDataShop =
        ContentDocument::Load<AccessoriesData>(amber / "AccessoriesDataShop.json").accessoriesSet;
    content.backgroundData =
        ContentDocument::Load<BackgroundData>(amber / "0" / "BackgroundData.json").backgroundSet;
    content.npcCustomizedData = ContentDocument::Load<NpcData>(amber / "0" / "NpcData.json").cnpcSet;

    // A set, because several entries may name the same picture and it should be loaded once.
    // Background 0 is the one shown below, and at() throws if the chapter has none.
    std::set<std::string> keys{content.backgroundData.at(0).sprite};
    const auto addSkin = [&keys](const SkinEntry& skin) {
        keys.insert(skin.sprite);
        for (const Emotion& face : skin.emotions) {
            keys.insert(face.sprite);
        }
    };
    const auto addHair = [&keys](const HairstyleEntry& hair) {
        for (const HairColorVariant& color : hair.hairColors) {
            keys.insert(color.sprite);
            keys.insert(color.backSprite);
        }
    };
    for (const SkinEntry& skin : content.skinData) {
        addSkin(skin);
    }
    for (const HairstyleEntry& hair : content.hairDataShop) {
        addHair(hair);
    }
    for (const DressEntry& dress : content.dressDataShop) {
        keys.insert(dress.sprite);
    }
    for (const AccessoryEntry& accessory : content.accessoryDataShop) {
        keys.insert(accessory.sprite);
    }
    for (const NpcEntry& npc : content.npcCustomizedData) {
        for (const NpcVariant& variant : npc.variants) {
            addSkin(variant.skin);
            for (const HairstyleEntry& hair : variant.hairs) {
                addHair(hair);
            }
        }
        for (const DressEntry& dress : npc.dresses) {
            keys.insert(dress.sprite);
        }
        for (const AccessoryEntry& accessory : npc.accessories) {
            keys.insert(accessory.sprite);
        }
    }
    keys.erase("");
    // The key stays beside its task because the finished sprite is filed under that key in
    // content.sprites.
    std::vector<std::pair<std::string, engine::Task<std::shared_ptr<engine::Sprite>>>> loads;
    for (const std::string& key : keys) {
        loads.emplace_back(key, sprites.Load(key));
    }
    for (auto& [key, load] : loads) {
        content.sprites[key] = harness.Await(load);
    }

    engine::GameObject& stageRoot = engine::GameObject::Create("Stage");
    ParseEntry& scene = NodeParser::sceneData;
    CameraController& camera = CameraController::Create(stageRoot);
    camera.Background()->SetBackground(0, 0, false, false);
    scene.camera = camera;
    PlayerController& player = PlayerController::Create(stageRoot);
    player.SetServerSprites();
    scene.player = player;
    scene.npc = NpcController::Create(stageRoot);
    harness.app.RunFrames(1);
}

// Without a published answer place the list is empty, so Tap reports a missing button instead of
// following a null pointer.
std::vector<Choice*> AnswerStage::Buttons() const {
    engine::RectTransform* place = NodeParser::sceneData.choicePlace.Get();
    return place ? place->gameObject().GetComponentsInChildren<Choice>(true) : std::vector<Choice*>();
}

bool AnswerStage::Tap(int answer) {
    const std::vector<Choice*> buttons = Buttons();
    // Valid answers run from 0 to size - 1, so with three buttons 3 is refused. The failure
    // recorded is not fatal: the test goes on and gets false.
    if (answer < 0 || static_cast<std::size_t>(answer) >= buttons.size()) {
        ADD_FAILURE() << "no answer button " << answer << " of " << buttons.size();
        return false;
    }
    // The qualified name is needed, as a plain Tap would find this member function.
    return engine::ui::Tap(buttons[static_cast<std::size_t>(answer)]->gameObject());
}

void AnswerStage::RunSeconds(double seconds) {
    harness.app.Advance(seconds);
}

void AnswerStage::SetEntry(const std::string& key, const std::string& value) {
    auto write = harness.Manager().SetDatabaseEntryAsync(key, value);
    harness.Await(write);
}

std::string AnswerStage::Entry(const std::string& key) const {
    std::optional<std::string> value;
    harness.Manager().GetDatabaseEntry(key, value);
    // The marker tells an absent entry from one that is stored but empty.
    return value.value_or("(missing)");
}

int AnswerStage::StoredNode() const {
    // The result is -1 when no node has been stored, which is no node number in the test graphs.
    return harness.settings.GetInt("nodeAmber Gate", -1);
}

// Keeps the parameter values in the order the event holds them and drops their names, so a branch
// event reads {"5", "Values 1"}. The result is empty if no such event was sent.
std::vector<std::vector<std::string>> AnswerStage::Sent(const std::string& eventName) const {
    std::vector<std::vector<std::string>> sent;
    for (const auto& event : harness.productAnalytics.Events()) {
        if (event.name == eventName) {
            std::vector<std::string> values;
            for (const auto& parameter : event.parameters) {
                values.push_back(parameter.second);
            }
            sent.push_back(std::move(values));
        }
    }
    return sent;
}

nlohmann::json Answer(const std::string& type, int statId, int price, const std::string& text) {
    // Every inner list is a pair that starts with a string, which makes the JSON library build an
    // object and not an array.
    return {{"answerOptionType", type}, {"StatId", statId}, {"Price", price}, {"Text", text}};
}

} // namespace varmo::test
