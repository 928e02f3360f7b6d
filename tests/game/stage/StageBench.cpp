/*
 * Provides the ground for stage tests: one bench with a bare application and in-memory settings,
 * the other with a fully booted game and its user record. Both empty the static chapter and event
 * state when they are built and again when they go, so tests in one process do not see each
 * other's leftovers.
 */
#include "game/stage/StageBench.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/stage/CameraController.h"
#include "game/story/NodeParser.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace varmo::test {
namespace {

void ResetStageState() {
    NodeParser::ClearContent();
    NodeParser::eventDresses = false;
    NodeParser::sceneData = ParseEntry();
    NodeParser::InputClicked.Clear();
    CameraController::NodeFinished.Clear();
}

} // namespace

std::shared_ptr<engine::Sprite> SolidPicture(engine::Color color, std::string name) {
    return engine::Sprite::FromTexture(engine::Texture::Solid(6, 10, color, std::move(name)));
}

// The key is also the picture's name. A second picture under the same key takes the place of the
// first in the chapter.
std::shared_ptr<engine::Sprite> AddPicture(const std::string& key, engine::Color color) {
    auto picture = SolidPicture(color, key);
    NodeParser::content.sprites[key] = picture;
    return picture;
}

BackgroundEntry Background(int index, const std::string& key, BackgroundType type) {
    BackgroundEntry entry;
    entry.name = key;
    entry.index = index;
    entry.sprite = key;
    entry.bgType = type;
    return entry;
}

StageBench::StageBench() {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    PlayerPrefsHandler::Bind(settings);
    PlayerPrefsHandler::BindCurrentBookName([] { return std::string("Amber Gate"); });
    ResetStageState();
    root = &engine::GameObject::Create("Stage");
}

// The body runs before the members are destroyed, so the settings store is still alive while the
// handler is reset.
StageBench::~StageBench() {
    ResetStageState();
    PlayerPrefsHandler::Reset();
}

CameraController& StageBench::BuildStage(std::vector<std::shared_ptr<engine::Sprite>> effects) {
    CameraController::Setup setup;
    setup.backgroundEffects = std::move(effects);
    return CameraController::Create(*root, std::move(setup));
}

// A failed boot or a missing book throws, so no test body runs on a half-built bench. The
// destructor is not called then, though members already built are destroyed.
RigBench::RigBench() {
    ResetStageState();
    if (!harness.BootToFirstScene()) {
        throw std::runtime_error("the game did not start");
    }
    NetworkManager& manager = harness.Manager();
    for (const Book& book : manager.GetBookInfo()) {
        if (book.name == "Amber Gate") {
            manager.SetCurrentBook(book);
        }
    }
    if (!manager.GetCurrentBook()) {
        throw std::runtime_error("the catalogue has no book amber");
    }
    root = &engine::GameObject::Create("Stage");
}

RigBench::~RigBench() {
    ResetStageState();
}

// The key is the book name with the suffix joined directly, so "items" becomes "Amber Gateitems".
// The write is awaited so that a look applied next can read it.
void RigBench::SetBookEntry(const std::string& suffix, const std::string& value) {
    harness.Await(harness.Manager().SetDatabaseEntryAsync("Amber Gate" + suffix, value));
}

} // namespace varmo::test
