/*
 * Boots the game without a real display and assembles by hand the part of the story scene that
 * speech nodes use. The constructor fills NodeParser::sceneData, Load adds graphs to the shared
 * content and Enter starts a node; Press and RunSeconds then drive it the way taps and time would.
 * That state is static and outlives the object, so the destructor puts it back for the next test.
 */
#include "game/story/SpeechStage.h"

#include "engine/core/GameObject.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/stage/CameraController.h"
#include "game/stage/NpcController.h"
#include "game/stage/PlayerController.h"
#include "game/story/ChapterGraph.h"
#include "game/story/NodeParser.h"
#include "game/story/NodeWalker.h"
#include "game/story/nodes/BaseNode.h"
#include "game/story/ui/SpeechTextController.h"
#include "game/story/ui/TextOnBackground.h"

#include <stdexcept>

namespace varmo::test {

SpeechStage::SpeechStage(bool injectFaults) {
    // The fault flag and the headless backend are set before the boot, which already runs with
    // them.
    harness.injectFaults = injectFaults;
    harness.app.SetBackend(std::make_unique<engine::HeadlessBackend>());
    if (!harness.BootToFirstScene()) {
        throw std::runtime_error("the game did not reach its first scene");
    }
    NetworkManager& network = harness.Manager();
    for (const Book& book : network.GetBookInfo()) {
        if (book.name == "Amber Gate") {
            network.SetCurrentBook(book);
        }
    }

    ParseEntry& scene = NodeParser::sceneData;
    // Starts from an empty entry, so that no reference to an earlier scene's objects is left in
    // fields this stage does not set.
    scene = ParseEntry();
    engine::GameObject& stage = engine::GameObject::Create("Stage");
    scene.camera = CameraController::Create(stage);
    scene.player = PlayerController::Create(stage);
    scene.npc = NpcController::Create(stage);

    engine::Canvas& storyCanvas = engine::Canvas::Create("StoryCanvas");
    canvas = storyCanvas.gameObject();
    engine::RectTransform& zoneRect = engine::RectTransform::Create("InputZone", *canvas);
    zoneRect.FillParent();
    engine::Image& zone = zoneRect.gameObject().AddComponent<engine::Image>();
    // Fully transparent: the zone covers the canvas to take taps without being seen.
    zone.SetColor(engine::Color::Clear());
    inputZone = zone;
    scene.inputZone = zone;
    scene.textOnBG = TextOnBackground::Create(*canvas);
    engine::RectTransform& gameRect = engine::RectTransform::Create("GameUI", *canvas);
    gameRect.FillParent();
    scene.gameUI = gameRect.gameObject();
    SpeechTextController::Create(gameRect.gameObject(), inputZone, scene);
    engine::RectTransform& debugRect = engine::RectTransform::Create("DebugIndex", gameRect.gameObject());
    scene.debugIndex = debugRect.gameObject().AddComponent<engine::Text>();
    // Read by tests, not shown on their screenshots.
    debugRect.gameObject().SetActive(false);
    harness.app.RunFrames(1);
}

// Handlers, content and scene references would otherwise reach into the next test. The two
// customization flags go back to true because a test may end while a node has them switched off.
SpeechStage::~SpeechStage() {
    NodeParser::ClearContent();
    NodeParser::InputClicked.Clear();
    CameraController::NodeFinished.Clear();
    NodeParser::sceneData = ParseEntry();
    NodeParser::customizationAllowedText = true;
    NodeParser::customizationAllowedAnimation = true;
}

// Appends to the graphs already loaded. The content owns the graph, so the reference holds until
// the content is cleared.
ChapterGraph& SpeechStage::Load(const GraphBuilder& graph) {
    NodeParser::content.subChapters.push_back(graph.Build());
    return *NodeParser::content.subChapters.back();
}

// Searches the graphs in the order they were loaded, so if two share an index the earlier one
// wins.
BaseNode& SpeechStage::Enter(int index) {
    for (const auto& graph : NodeParser::content.subChapters) {
        if (BaseNode* node = graph->FindByIndex(index)) {
            NodeWalker::Enter(*node);
            return *node;
        }
    }
    throw std::out_of_range("no node " + std::to_string(index));
}

void SpeechStage::Press(const std::string& port) { NodeParser::InputClicked.Raise(port); }

void SpeechStage::RunSeconds(double seconds) { harness.app.Advance(seconds); }

// Gives -1 when no node has been stored for the book.
int SpeechStage::StoredNode() const { return harness.settings.GetInt("nodeAmber Gate", -1); }

engine::Text& SpeechStage::Line() const {
    return *NodeParser::sceneData.speechTextController->gameObject().GetComponent<engine::Text>();
}

// The write is awaited before the reset, so the next lookup of the name finds the new one.
void SpeechStage::SetPlayerName(const std::string& name) {
    auto write = harness.Manager().SetDatabaseEntryAsync("Amber GateplayerName", name);
    harness.Await(write);
    NodeParser::sceneData.ResetPlayerName();
}

void SpeechStage::SetList(const std::string& suffix, std::vector<int> values) {
    auto write = harness.Manager().SetDatabaseEntryAsync("Amber Gate" + suffix, std::move(values));
    harness.Await(write);
}

std::vector<int> SpeechStage::List(const std::string& suffix) const {
    std::vector<int> values;
    harness.Manager().GetDatabaseEntry("Amber Gate" + suffix, values);
    return values;
}

// With typing off, lines appear whole at once, which spares a test the wait.
void SpeechStage::SetTyping(bool typing) {
    harness.settings.SetInt(std::string(PlayerPrefsHandler::ANIMATION_TEXT_INT), typing ? 1 : 0);
}

} // namespace varmo::test
