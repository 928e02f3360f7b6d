#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/backend/NetworkManager.h"
#include "game/content/SpriteLibrary.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/home/BookDetailedPanel.h"
#include "game/home/BookSpawner.h"
#include "game/home/BookViewUI.h"
#include "game/scenes/HomescreenScene.h"
#include "game/support/StartupHarness.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace varmo::test {

// A fresh install booted as the program boots it (StartupHarness) with the real "Homescreen" scene in place of
// the empty one; "LoadingChapter" stays the harness's empty scene, so a started chapter shows as that scene.
// The catalogue is the demo content's: Amber Gate 0 (normal, 3 chapters), Grey Tide 1 (new, 3), Silver Owl 2, Quiet Heir 3 (18+)
// and Almanac 4 (soon, 1 chapter each).
class HomeFixture : public ::testing::Test {
protected:
    static constexpr int Amber = 0;
    static constexpr int Grey = 1;
    static constexpr int Silver = 2;
    static constexpr int Heir = 3;

    HomeFixture() {
        HomescreenScene::Register(harness.app.Scenes(),
                                  SceneServices{harness.content, sprites, harness.settings, VARMO_TEST_CONTENT_DIR});
    }

    // Boots to the first scene and opens the home screen.
    void Boot() {
        ASSERT_TRUE(harness.BootToFirstScene());
        LoadHome();
    }

    // (Re)loads the home screen, which fills its grids from the record and settings as they are now.
    void LoadHome() {
        harness.app.Scenes().Load(std::string(HomescreenScene::Name));
        ASSERT_TRUE(harness.RunUntil([this] { return harness.ActiveScene() == HomescreenScene::Name; }));
        harness.app.RunFrames(1);
    }

    NetworkManager& Manager() { return harness.Manager(); }
    const Book& BookAt(int index) { return Manager().GetBookInfo().at(static_cast<std::size_t>(index)); }
    std::string Name(int index) { return BookAt(index).name; }

    void SetEntry(const std::string& key, int value) { harness.Await(Manager().SetDatabaseEntryAsync(key, value)); }
    void SetEntry(const std::string& key, std::string value) {
        harness.Await(Manager().SetDatabaseEntryAsync(key, std::move(value)));
    }
    int Entry(const std::string& key) {
        int value = 0;
        Manager().GetDatabaseEntry(key, value);
        return value;
    }
    std::string TextEntry(const std::string& key) {
        std::optional<std::string> value;
        Manager().GetDatabaseEntry(key, value);
        return value.value_or("<none>");
    }

    engine::GameObject* Find(std::string_view path) {
        return harness.app.Scenes().ActiveScene().Find(std::string(HomescreenScene::Name) + "/" + std::string(path));
    }
    engine::GameObject& Object(std::string_view path) {
        engine::GameObject* object = Find(path);
        if (!object) {
            throw std::logic_error("no object at " + std::string(path));
        }
        return *object;
    }
    bool Shown(std::string_view path) {
        engine::GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }
    template <class T> T& Component(std::string_view path = {}) {
        engine::GameObject* object =
            path.empty() ? harness.app.Scenes().ActiveScene().Find(std::string(HomescreenScene::Name)) : Find(path);
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (!component) {
            throw std::logic_error("no such component on the home screen");
        }
        return *component;
    }
    BookViewUI& View() { return Component<BookViewUI>(); }
    BookSpawner& Spawner() { return Component<BookSpawner>(); }
    BookDetailedPanel& Page() { return Component<BookDetailedPanel>("BookDetailedPanel"); }

    // Opens the book page of the catalogue's book (or of the given copy of it).
    void Open(int bookIndex) { Open(BookAt(bookIndex), bookIndex); }
    void Open(const Book& book, int bookIndex) {
        View().OpenDetailedBookPanel(book, bookIndex);
        harness.app.RunFrames(1);
    }

    // Runs frames until the start flow has ended at a gate or the home screen has given way to another scene.
    void Settle() {
        ASSERT_TRUE(harness.RunUntil(
            [this] { return harness.ActiveScene() != HomescreenScene::Name || !View().IsStarting(); }));
        harness.app.RunFrames(1);
    }
    bool ChapterLoading() { return harness.ActiveScene() == BookViewUI::LoadingChapterScene; }

    std::vector<int> StoredReadOrder() {
        return DataConvertExtentions::BarredStringToIntArray(
            harness.settings.GetString(PlayerPrefsHandler::BOOK_READ_ORDER_STR));
    }

    StartupHarness harness;
    SpriteLibrary sprites{harness.content};
};

} // namespace varmo::test
