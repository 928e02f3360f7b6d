/*
 * Brings the game to a chosen book and plays hand-built chapter graphs in a bare "Story" scene. It
 * starts the game through StartupHarness, selects the book, then swaps in its own settings store;
 * OpenChapter must come after that. Graphs and scene data pass through static members of
 * NodeParser, which the destructor empties.
 */
#include "tests/game/support/StoryHarness.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/story/nodes/SeamNodes.h"

#include <stdexcept>

namespace varmo::test {
namespace {
constexpr const char* StoryScene = "Story";
}

StoryHarness::StoryHarness(std::string bookId, bool injectFaults) : settings("node" + bookId) {
    startup.injectFaults = injectFaults;
    if (!startup.BootToFirstScene()) {
        throw std::runtime_error("the game did not start");
    }
    NetworkManager& network = startup.Manager();
    const std::vector<Book>& books = network.GetBookInfo();
    // An id that matches no book leaves the current book as start-up set it, without an error.
    for (std::size_t index = 0; index < books.size(); ++index) {
        if (books[index].name == bookId) {
            network.SetCurrentBook(books[index]);
            network.SetBookIndex(static_cast<int>(index));
        }
    }
    // Bound after start-up, so the trail holds no writes made while booting.
    PlayerPrefsHandler::Bind(settings);
}

// The objects must go here: settings is declared after startup and is destroyed before
// StartupHarness's own destructor runs.
StoryHarness::~StoryHarness() {
    // The driver saves the play time when it goes, while the settings are still bound.
    startup.app.DestroyAllObjects();
    NodeParser::ClearContent();
    NodeParser::InputClicked.Clear();
    I_DEndSubChapterNode::OnSubchapterEnd.Clear();
    NodeParser::sceneData = ParseEntry();
}

void StoryHarness::OpenChapter(std::vector<std::unique_ptr<ChapterGraph>> graphs, NodeParser::Fields fields) {
    NodeParser::content.subChapters = std::move(graphs);
    // The fields are captured by value because the builder outlives this call.
    startup.app.Scenes().Register(StoryScene, [fields](engine::Scene&) {
        engine::GameObject::Create("NodeParser").AddComponent<NodeParser>(fields);
    });
    startup.app.Scenes().Load(StoryScene);
    startup.app.RunFrames(1);
}

NodeParser* StoryHarness::Driver() {
    if (startup.app.Scenes().ActiveSceneName() != StoryScene) {
        return nullptr;
    }
    engine::GameObject* driver = startup.app.Scenes().ActiveScene().Find("NodeParser");
    return driver ? driver->GetComponent<NodeParser>() : nullptr;
}

int StoryHarness::Entry(const std::string& key) const {
    // Stays 0 if the lookup writes nothing.
    int value = 0;
    NetworkManager::NM()->GetDatabaseEntry(NetworkManager::NM()->GetBookName() + key, value);
    return value;
}

} // namespace varmo::test
