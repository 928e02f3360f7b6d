/*
 * Checks the loading of a story chapter from end to end: a started game opens the real loading
 * scene over mocked bundles, and its loader fills the static hub NodeParser::content and the
 * chapter translation before "Story" opens. A test prepares the fixture and the book's stored
 * entries, opens the scene, then runs frames until the story scene or the failure pop-up is there.
 * It then compares the hub, the keys the fixture recorded, the log or the screen with what it
 * expects. Bundles have to be held, spoiled or erased before the scene opens, because the load
 * starts with it. The hub is static, so it is cleared after every test.
 */
#include "game/story/loading/LoadAddressables.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Rect.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "game/backend/NetworkManager.h"
#include "game/content/SpriteLibrary.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/extensions/TranslationContext.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LoadingChapterScene.h"
#include "game/shell/NotificationSnackBar.h"
#include "game/stage/BackgroundHandler.h"
#include "game/story/NodeParser.h"
#include "game/story/StoryArt.h"
#include "platform/settings/SettingsStore.h"
#include "support/CaseNames.h"
#include "tests/game/support/ChapterFixture.h"
#include "tests/game/support/GraphBuilder.h"
#include "tests/game/support/MockContentBundles.h"
#include "tests/game/support/StartupHarness.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace varmo::test {
namespace {

using ::testing::_;

// Has to name a book in the manager's list, because SetUp picks the current book by it. It also
// starts the book's bundle keys and stored entries: "Amber Gate" + "0" + "Rus1" is the second
// graph of chapter 0.
constexpr const char* BookId = "Amber Gate";
constexpr const char* Cover = "CoverPicture";
constexpr const char* StoryScene = "Story";

// The data keys of a load of chapter c with its graphs, in the order they are started.
std::vector<std::string> ExpectedDataKeys(int chapter, int graphs) {
    // The result is compared as a vector, so order and duplicates count. Seven single keys come
    // first, then ten sets per chapter, then the graphs: chapter 2 with 3 graphs gives 7 + 30 + 3
    // = 40 keys. "AudioData" is the one key without the book's name.
    const std::string b = BookId;
    const std::string c = std::to_string(chapter);
    std::vector<std::string> keys{b + "MelodyData",   b + "SkinData",           b + "DressDataShop",
                                  b + "HairDataShop", b + "AccessoriesDataShop", "AudioData",
                                  b + c + "translate"};
    // The bound includes the current chapter, and a chapter's ten sets are listed before the next
    // chapter's: chapter 1 asks for sets 0 and then sets 1.
    for (int j = 0; j <= chapter; ++j) {
        for (const char* set : {"DataTranslate", "ArtData", "BackgroundData", "DressData", "HairData", "AccessoriesData",
                                "NpcData", "NpcCustomizedData", "Trigger", "InventoryData"}) {
            keys.push_back(b + set + std::to_string(j));
        }
    }
    // Graphs come from the current chapter alone, numbered from 0, unlike the sets above, which go
    // back to chapter 0.
    for (int i = 0; i < graphs; ++i) {
        keys.push_back(b + c + "Rus" + std::to_string(i));
    }
    return keys;
}

// Works for any entry type with a name member. Order and repeats are kept, so a comparison also
// catches entries joined in the wrong order or joined twice.
template <class Entry> std::vector<std::string> Names(const std::vector<Entry>& entries) {
    std::vector<std::string> names;
    for (const Entry& entry : entries) {
        names.push_back(entry.name);
    }
    return names;
}

// Everything the hub holds, as text, to compare two loads.
std::vector<std::string> HubSnapshot() {
    const NodeParser::ChapterContent& hub = NodeParser::content;
    std::vector<std::string> lines;
    // The list's label is put before each name, so an entry that lands in the wrong list makes two
    // snapshots differ even when the names are the same.
    auto add = [&lines](const std::string& list, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            lines.push_back(list + ": " + name);
        }
    };
    add("melody", Names(hub.melodyData));
    add("skin", Names(hub.skinData));
    add("dressShop", Names(hub.dressDataShop));
    add("hairShop", Names(hub.hairDataShop));
    add("accessoryShop", Names(hub.accessoryDataShop));
    add("dress", Names(hub.dressData));
    add("hair", Names(hub.hairData));
    add("accessory", Names(hub.accessoryData));
    add("eventDress", Names(hub.eventDressData));
    add("eventHair", Names(hub.eventHairData));
    add("eventAccessory", Names(hub.eventAccessoryData));
    add("art", Names(hub.artData));
    add("background", Names(hub.backgroundData));
    add("npc", Names(hub.npcData));
    add("cnpc", Names(hub.npcCustomizedData));
    add("trigger", Names(hub.triggerData));
    add("inventory", Names(hub.inventoryData));
    add("knowledge", Names(hub.knowledgeData));
    add("itemShow", Names(hub.itemShowData));
    for (const auto& graph : hub.subChapters) {
        lines.push_back("graph: " + graph->Name() + " " + std::to_string(graph->Size()));
    }
    // Sorting through a set keeps the map's iteration order out of the comparison. A key held
    // without a picture is marked, so it differs from a decoded one.
    std::set<std::string> sprites;
    for (const auto& [key, sprite] : hub.sprites) {
        sprites.insert(key + (sprite ? "" : " (null)"));
    }
    add("sprite", std::vector<std::string>(sprites.begin(), sprites.end()));
    // Handles and background sounds are compared by count only, so a handle left over from a
    // failed attempt would show as a larger number.
    lines.push_back("handles: " + std::to_string(hub.handles.size()));
    lines.push_back("audio: " + std::to_string(hub.audioData.audioBackgroundsList.size()));
    // Without a chapter translation no lines are added, so a load that lost it differs from one
    // that has it.
    if (const auto& translation = TranslationContext::ChapterTranslation()) {
        for (const TranslateLine& line : translation->regularText) {
            lines.push_back("regularText: " + line.keyText);
        }
        for (const auto& [index, line] : translation->translateLines) {
            lines.push_back("translateLines: " + std::to_string(index) + " " + line.keyText);
        }
    }
    return lines;
}

// A started game whose current book is "Amber Gate", with the "LoadingChapter" scene built as the program builds
// it over mocked content bundles that serve a generated book, and an empty "Story".
class LoadingChapterTest : public ::testing::Test {
public:
    // A failed boot ends SetUp with a fatal failure, and googletest then skips the test body. The
    // current book has to be set before UseFixture, which reads the book's stat icons.
    void SetUp() override {
        ASSERT_TRUE(startup.BootToFirstScene());
        for (const Book& book : startup.Manager().GetBookInfo()) {
            if (book.name == BookId) {
                startup.Manager().SetCurrentBook(book);
            }
        }
        startup.Manager().SetLoadingImage(Cover);
        UseFixture({2, 2, 3});
        // The lambda looks up the fixture member at each call, so a later UseFixture swaps the
        // served book without setting the mock again.
        ON_CALL(bundles, Load(_)).WillByDefault([this](std::string_view key) { return fixture->Load(key); });
        // An empty scene is enough here: its becoming active is the sign that the load has
        // finished.
        startup.app.Scenes().Register(StoryScene, [](engine::Scene&) {});
        LoadingChapterScene::Register(startup.app.Scenes(),
                                      SceneServices{bundles, sprites, startup.settings, VARMO_TEST_CONTENT_DIR});
    }

    // Without this, the chapter's pictures and handles would stay in the static hub while the
    // library and bundles of this test are destroyed.
    void TearDown() override { NodeParser::ClearContent(); }

    // Takes the number of graphs per chapter: {2, 2, 3} is three chapters, the last with three
    // graphs. The old fixture goes, and with it its holds, changed bundles and recorded keys. The
    // counts should agree with the "2|2|3" text given to SetChapter, unless a test wants a
    // mismatch.
    void UseFixture(std::vector<int> subchapters) {
        fixture = std::make_unique<ChapterFixture>(BookId, subchapters);
        // The loading picture and the book's stat icons are the book's own pictures.
        for (const std::string& key : BookPictures()) {
            fixture->bundles[key] = fixture->bundles.at("Skin0");
            // The copy still carries the key "Skin0", so it is renamed to the key it is served
            // under.
            fixture->bundles[key].key = key;
        }
    }
    std::vector<std::string> BookPictures() const {
        std::vector<std::string> keys{Cover};
        for (const McStat& stat : startup.Manager().GetCurrentBook()->mcStats) {
            keys.push_back(stat.icon);
        }
        return keys;
    }

    // The suffix follows the book's name directly, as in "Amber Gatechapter". The write is
    // awaited, so a load opened afterwards reads the new value.
    void SetEntry(const std::string& suffix, std::string value) {
        startup.Await(startup.Manager().SetDatabaseEntryAsync(std::string(BookId) + suffix, std::move(value)));
    }
    // The chapter is a zero-based position in the "|" list: chapter 2 of "2|2|3" has 3 graphs.
    void SetChapter(int chapter, const std::string& subchapters) {
        SetEntry("chapter", std::to_string(chapter));
        SetEntry("subchapters", subchapters);
    }

    void Open() {
        startup.app.Scenes().Load(std::string(LoadingChapterScene::Name));
        // The frame lets the requested scene take over. On a second load "Story" is still the
        // active scene, and RunUntilScene would otherwise succeed at once on the old one.
        startup.app.RunFrames(1);
    }
    bool RunUntilScene(std::string_view scene) {
        return startup.RunUntil([&] { return startup.ActiveScene() == scene; });
    }
    bool RunUntilFailed() {
        // The loader is null while another scene is active, as during a retry, so it is checked on
        // each pass before it is asked.
        return startup.RunUntil([&] { return Loader() && Loader()->HasFailed(); });
    }
    bool OpenAndLoad() {
        Open();
        return RunUntilScene(StoryScene);
    }

    engine::GameObject* Find(std::string_view path) {
        // Any other active scene gives null, so Loader, Popup and Percent can be polled while
        // scenes change.
        if (startup.app.Scenes().ActiveSceneName() != LoadingChapterScene::Name) {
            return nullptr;
        }
        return startup.app.Scenes().ActiveScene().Find(path);
    }
    LoadAddressables* Loader() {
        engine::GameObject* object = Find("LoadAddressables");
        return object ? object->GetComponent<LoadAddressables>() : nullptr;
    }
    engine::GameObject* Popup() { return Find("LoadingCanvas/ErrorPopup"); }
    engine::Text* Percent() {
        engine::GameObject* object = Find("LoadingCanvas/Band/Percent");
        return object ? object->GetComponent<engine::Text>() : nullptr;
    }

    // The data keys asked of the bundles, without the pictures and sounds.
    std::vector<std::string> DataKeysLoaded() const {
        std::vector<std::string> keys;
        for (const std::string& key : fixture->loaded) {
            auto bundle = fixture->bundles.find(key);
            // A key the fixture has no bundle for is kept as a data key, so a request for
            // something unexpected shows up in the comparison instead of being dropped.
            if (bundle == fixture->bundles.end() || (bundle->second.type != platform::ContentType::Sprite &&
                                                     bundle->second.type != platform::ContentType::Audio)) {
                keys.push_back(key);
            }
        }
        return keys;
    }

    // Checks that a failure is visible, logged and without partial results: the loading scene
    // stays, and the hub and translation hold nothing. The ASSERT leaves only this helper, not the
    // test that calls it.
    void ExpectFailedWithEmptyHub() {
        ASSERT_NE(Popup(), nullptr);
        EXPECT_TRUE(Popup()->activeSelf());
        EXPECT_EQ(startup.ActiveScene(), LoadingChapterScene::Name);
        EXPECT_TRUE(startup.log.Contains(engine::LogLevel::Error, "varmo - chapter loading failed: "));
        EXPECT_TRUE(NodeParser::content.subChapters.empty());
        EXPECT_TRUE(NodeParser::content.handles.empty());
        EXPECT_TRUE(NodeParser::content.dressData.empty());
        EXPECT_TRUE(NodeParser::content.sprites.empty());
        EXPECT_FALSE(TranslationContext::ChapterTranslation().has_value());
    }

    StartupHarness startup;
    ::testing::NiceMock<MockContentBundles> bundles;
    // Built from bundles, so it has to be declared after it: members are constructed in the order
    // they are declared.
    SpriteLibrary sprites{bundles};
    std::unique_ptr<ChapterFixture> fixture;
};

// Follows the simplest full load from the keys requested to the analytics event. Chapter 0 has no
// earlier chapters, so each list holds only its own entries.
TEST_F(LoadingChapterTest, ChapterZeroLoadsTheBookSetsItsOwnSetsAndGraphsThenOpensStory) {
    SetChapter(0, "2|2|3");
    // The held graph keeps the load open for the half second advanced below, which gives the
    // reported loading time a known lower bound.
    fixture->Hold("Amber Gate0Rus1", 0.5);
    // Read before the scene exists, so the span up to the story scene is an upper bound for the
    // time the loader measures.
    const double opened = startup.app.GameTime();
    Open();
    ASSERT_NE(Loader(), nullptr);
    EXPECT_FALSE(Popup()->activeSelf());
    startup.app.Advance(0.5);
    fixture->Finish("Amber Gate0Rus1");
    ASSERT_TRUE(RunUntilScene(StoryScene));
    // The pictures decode on worker threads while frames go on, so the loading time is known only afterwards.
    const double loaded = startup.app.GameTime() - opened;

    EXPECT_EQ(DataKeysLoaded(),
              (std::vector<std::string>{"Amber GateMelodyData", "Amber GateSkinData", "Amber GateDressDataShop", "Amber GateHairDataShop",
                                        "Amber GateAccessoriesDataShop", "AudioData", "Amber Gate0translate",
                                        "Amber GateDataTranslate0", "Amber GateArtData0", "Amber GateBackgroundData0",
                                        "Amber GateDressData0", "Amber GateHairData0", "Amber GateAccessoriesData0", "Amber GateNpcData0",
                                        "Amber GateNpcCustomizedData0", "Amber GateTrigger0", "Amber GateInventoryData0",
                                        "Amber Gate0Rus0", "Amber Gate0Rus1"}));
    const NodeParser::ChapterContent& hub = NodeParser::content;
    ASSERT_EQ(hub.subChapters.size(), 2u);
    EXPECT_EQ(hub.subChapters[0]->Name(), "Amber Gate0Rus0");
    EXPECT_EQ(hub.subChapters[1]->Name(), "Amber Gate0Rus1");
    // 21 is the 19 data bundles listed above plus the 2 sounds; the pictures are not counted among
    // these handles.
    EXPECT_EQ(hub.handles.size(), 21u);
    // Every sound the sound lists name is loaded, under its key.
    ASSERT_EQ(hub.clips.size(), 2u);
    EXPECT_GT(NodeParser::FindClip("Sea")->Length(), 0.0);
    EXPECT_EQ(NodeParser::FindClip("MelodyCalm")->Name(), "MelodyCalm");
    EXPECT_EQ(Names(hub.dressData), (std::vector<std::string>{"dress0a", "dress0b"}));
    EXPECT_EQ(Names(hub.eventDressData), (std::vector<std::string>{"event0"}));
    EXPECT_EQ(Names(hub.knowledgeData), (std::vector<std::string>{"knowledge0"}));
    EXPECT_EQ(hub.audioData.audioBackgroundsList.size(), 1u);

    // Every picture the lists name is decoded, once; empty keys (the accessories) are no picture.
    std::set<std::string> decoded;
    for (const auto& [key, sprite] : hub.sprites) {
        EXPECT_NE(sprite, nullptr) << key;
        decoded.insert(key);
    }
    // The fixture's graphs show no background or art, and a first reading opens on an effect fill; the first
    // background is the look editor's room.
    std::set<std::string> expected{"Bg0",         "Skin0",       "Face0",         "Face0Smile",    "ShopDress0",
                                   "ShopHair0",   "ShopHairBack0", "Dress0a",       "Dress0b",
                                   "EventDress0", "Hair0",         "HairBack0",     "Npc0Face",
                                   "Item0",       "Knowledge0",    "Knowledge0Icon"};
    // And the chapter scene's own interface pictures, and the book's stat icons that answers show.
    expected.insert(StoryArt::Keys().begin(), StoryArt::Keys().end());
    // With an empty list the loop below would add nothing, and the icons would go unchecked
    // without any failure.
    ASSERT_FALSE(startup.Manager().GetCurrentBook()->mcStats.empty());
    for (const McStat& stat : startup.Manager().GetCurrentBook()->mcStats) {
        expected.insert(stat.icon);
    }
    EXPECT_EQ(decoded, expected);
    EXPECT_EQ(NodeParser::FindSprite("Dress0a"), hub.sprites.at("Dress0a"));

    const auto& translation = TranslationContext::ChapterTranslation();
    ASSERT_TRUE(translation.has_value());
    EXPECT_EQ(translation->translateLines.at(0).keyText, "start0");
    // The chapter's own text comes first, and the shared text of its DataTranslate set follows.
    ASSERT_EQ(translation->regularText.size(), 2u);
    EXPECT_EQ(translation->regularText[0].keyText, "regular0");
    EXPECT_EQ(translation->regularText[1].keyText, "text0");

    // The time since the scene was made, logged and sent as the same text.
    const auto& events = startup.productAnalytics.Events();
    const auto loadingTime = std::find_if(events.begin(), events.end(),
                                          [](const auto& event) { return event.name == "loading_time"; });
    ASSERT_NE(loadingTime, events.end());
    ASSERT_EQ(loadingTime->parameters.size(), 1u);
    EXPECT_EQ(loadingTime->parameters[0].first, "loading_time");
    const std::string seconds = loadingTime->parameters[0].second;
    EXPECT_GE(std::stof(seconds), 0.5f);
    // The loader sums frame times in a float, which drifts by a part in a thousand over the thousands of
    // frames a busy machine runs here while the pictures decode.
    EXPECT_LE(std::stof(seconds), loaded * 1.001 + 0.001);
    EXPECT_TRUE(startup.log.Contains(engine::LogLevel::Info, "_loadingTime " + seconds));
}

// Loads chapter 1 and then chapter 2 in the same game. Content ids are positions in the joined
// lists, so a later chapter may only append: "dress1a" has position 2 in both loads.
TEST_F(LoadingChapterTest, ALaterChapterJoinsTheSetsInChapterOrderAndKeepsEarlierContentIds) {
    SetChapter(1, "2|2|3");
    ASSERT_TRUE(OpenAndLoad());
    const std::vector<std::string> chapterOneDresses = Names(NodeParser::content.dressData);
    ASSERT_EQ(chapterOneDresses, (std::vector<std::string>{"dress0a", "dress0b", "dress1a", "dress1b"}));

    // Forgets the first load's requests, so the key list below covers chapter 2 alone.
    fixture->loaded.clear();
    SetChapter(2, "2|2|3");
    ASSERT_TRUE(OpenAndLoad());

    EXPECT_EQ(DataKeysLoaded(), ExpectedDataKeys(2, 3));
    const NodeParser::ChapterContent& hub = NodeParser::content;
    // Chapter 0 and 1 dresses appear once although the earlier load had them in the hub too: a new
    // load replaces the lists and does not add to them.
    EXPECT_EQ(Names(hub.dressData),
              (std::vector<std::string>{"dress0a", "dress0b", "dress1a", "dress1b", "dress2a", "dress2b"}));
    // A content id is a position in the joined list: chapter 1's dresses stay where they were.
    EXPECT_TRUE(std::equal(chapterOneDresses.begin(), chapterOneDresses.end(), Names(hub.dressData).begin()));
    EXPECT_EQ(Names(hub.backgroundData), (std::vector<std::string>{"bg0", "bg1", "bg2"}));
    EXPECT_EQ(Names(hub.npcData), (std::vector<std::string>{"npc0", "npc1", "npc2"}));
    EXPECT_EQ(Names(hub.triggerData), (std::vector<std::string>{"trigger0", "trigger1", "trigger2"}));
    std::vector<std::string> graphs;
    for (const auto& graph : hub.subChapters) {
        graphs.push_back(graph->Name());
    }
    EXPECT_EQ(graphs, (std::vector<std::string>{"Amber Gate2Rus0", "Amber Gate2Rus1", "Amber Gate2Rus2"}));
    // Only the current chapter's translation, with every chapter's shared texts after its own.
    const auto& translation = TranslationContext::ChapterTranslation();
    ASSERT_TRUE(translation.has_value());
    std::vector<std::string> regular;
    for (const TranslateLine& line : translation->regularText) {
        regular.push_back(line.keyText);
    }
    EXPECT_EQ(regular, (std::vector<std::string>{"regular2", "text0", "text1", "text2"}));
    EXPECT_EQ(translation->translateLines.at(0).keyText, "start2");
}

// Each case puts one node into the only graph of chapter 2 and checks which stage pictures get
// decoded. Lists stay complete while pictures are chosen, so an unused background keeps its entry,
// and its id, without costing a decode.
TEST_F(LoadingChapterTest, OfTheStagePicturesOnlyThoseTheNodesNameTheResumedOneAndTheLookEditorsRoomAreDecoded) {
    struct Case {
        const char* name;
        const char* nodeType;
        nlohmann::json fields;
        // The stored background record; none for a first reading.
        std::optional<std::string> record;
        // The older form of the record, a plain integer holding the background's id.
        std::optional<int> legacyRecord;
        std::set<std::string> decoded;
    };
    // In a record such as "2|0|-3|0|1" the first number is the background and the second tells a
    // picture (0) from an effect fill (1). So "2|1|0|0|1" also starts with 2 but must not bring in
    // Bg2. The id 9 lies beyond the three joined backgrounds, and the load still has to succeed.
    const Case cases[] = {
        {"a background change", "B_ABackgroundChangeNode", {{"backgroundId", 1}}, {}, {}, {"Bg1"}},
        {"a text card over a background", "A_GTextOnBGNode", {{"backgroundId", 1}}, {}, {}, {"Bg1"}},
        {"the chapter end's background", "H_BChapterFinishedNode", {{"backgroundId", 0}}, {}, {}, {"Bg0"}},
        {"an art", "B_DArtShowNode", {{"artId", 1}}, {}, {}, {"Art1Base"}},
        {"an id beyond the list names nothing", "B_ABackgroundChangeNode", {{"backgroundId", 9}}, {}, {}, {}},
        {"a resumed chapter's background",
         "H_HEmptyNode",
         nlohmann::json::object(),
         "2|0|-3|0|1",
         {},
         {"Bg2"}},
        {"a resumed effect fill is no chapter picture",
         "H_HEmptyNode",
         nlohmann::json::object(),
         "2|1|0|0|1",
         {},
         {}},
        {"an older record's background", "H_HEmptyNode", nlohmann::json::object(), {}, 0, {"Bg0"}},
    };
    // The hub also holds look items and interface pictures, so only these keys are picked out of
    // it for the comparison.
    const std::set<std::string> stagePictures{"Bg0", "Bg1", "Bg2", "Art0Base", "Art1Base", "Art2Base"};
    platform::SettingsStore& store = PlayerPrefsHandler::Store();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // One graph per chapter leaves chapter 2 with a single graph, so replacing it below
        // settles which stage pictures the nodes name.
        UseFixture({1, 1, 1});
        GraphBuilder graph("Amber Gate2Rus0");
        // Start node 0 leads to the tested node 1, which leads to end node 2.
        graph.Step("I_AStartNode", 0, 1).Step(test.nodeType, 1, 2, test.fields).Node("I_BEndNode", 2);
        fixture->PutText("Amber Gate2Rus0", platform::ContentType::DialogGraph, graph.Json());
        // A record left by the case before would count as a resumed background. The integer record
        // is not reset here, so the case that sets it stands last.
        store.DeleteKey(PlayerPrefsHandler::CURRENT_BACKGROUND_SERIALIZED_STR());
        if (test.record) {
            store.SetString(PlayerPrefsHandler::CURRENT_BACKGROUND_SERIALIZED_STR(), *test.record);
        }
        if (test.legacyRecord) {
            store.SetInt(PlayerPrefsHandler::CURRENT_BACKGROUND_INT(), *test.legacyRecord);
        }
        SetChapter(2, "1|1|1");
        ASSERT_TRUE(OpenAndLoad());

        const NodeParser::ChapterContent& hub = NodeParser::content;
        // Every chapter's entries stay in the lists, so content ids keep their positions.
        EXPECT_EQ(Names(hub.backgroundData), (std::vector<std::string>{"bg0", "bg1", "bg2"}));
        std::set<std::string> decoded;
        for (const auto& [key, sprite] : hub.sprites) {
            if (stagePictures.contains(key)) {
                decoded.insert(key);
            }
        }
        // The first background is the room of the look editor, which the navigation bar opens anywhere.
        std::set<std::string> expected = test.decoded;
        expected.insert("Bg0");
        EXPECT_EQ(decoded, expected);
        // The look items of every chapter so far stay loadable for the look editor.
        EXPECT_NE(NodeParser::FindSprite("Dress0a"), nullptr);
        EXPECT_NE(NodeParser::FindSprite("Hair1"), nullptr);
    }
}

// The library does not keep pictures alive by itself: once the hub lets them go, Find returns
// null. The two checks before the clearing show that the pictures really were there.
TEST_F(LoadingChapterTest, AClosedChapterLetsItsPicturesGo) {
    SetChapter(1, "2|2|3");
    ASSERT_TRUE(OpenAndLoad());
    ASSERT_NE(sprites.Find("Dress1a"), nullptr);
    ASSERT_NE(sprites.Find("Skin0"), nullptr);
    NodeParser::ClearContent();
    startup.app.RunFrames(1);
    EXPECT_EQ(sprites.Find("Dress1a"), nullptr);
    EXPECT_EQ(sprites.Find("Skin0"), nullptr);
}

// Goes one step past loading: a BackgroundHandler restores the stored record from the loaded hub.
// It would have no picture to show if the loader had looked only at the nodes of chapter 2.
TEST_F(LoadingChapterTest, AChapterResumedMidwayReopensOnTheBackgroundItWasShowing) {
    // Chapter 2's graphs show none of the backgrounds; the reader left it on chapter 1's.
    PlayerPrefsHandler::Store().SetString(PlayerPrefsHandler::CURRENT_BACKGROUND_SERIALIZED_STR(),
                                          "1|0|-3|0|1");
    // A node number stored under "node" and the book's name marks the chapter as already begun.
    startup.settings.SetInt("nodeAmber Gate", 4);
    SetChapter(2, "2|2|3");
    ASSERT_TRUE(OpenAndLoad());

    engine::GameObject& stage = engine::GameObject::Create("Stage");
    engine::SpriteRenderer& renderer = stage.AddComponent<engine::SpriteRenderer>();
    BackgroundHandler& background =
        stage.AddComponent<BackgroundHandler>(BackgroundHandler::Fields{renderer, {}});
    ASSERT_TRUE(background.LoadCurrentBackground());
    ASSERT_NE(renderer.sprite(), nullptr);
    EXPECT_EQ(renderer.sprite(), sprites.Find("Bg1"));
    // The third number of the stored record, -3, is the horizontal position the background goes
    // back to.
    EXPECT_EQ(background.transform().LocalPosition().x, -3.0f);
    EXPECT_FALSE(startup.log.Contains(engine::LogLevel::Error, "has no picture"));
}

// Everything but three held bundles finishes, so the shown number depends only on the fractions
// set here.
TEST_F(LoadingChapterTest, PercentageAveragesThePendingLoadsAndNeverFalls) {
    SetChapter(0, "2|2|3");
    fixture->Hold("Amber Gate0Rus0", 0.2);
    fixture->Hold("Amber Gate0Rus1", 0.5);
    fixture->Hold("Amber GateInventoryData0", 0.8);
    Open();
    startup.app.RunFrames(2);
    ASSERT_NE(Percent(), nullptr);
    EXPECT_TRUE(Percent()->gameObject().activeInHierarchy());
    // The mean of 0.2, 0.5 and 0.8 is 0.5.
    EXPECT_EQ(Percent()->text(), "50 %");

    fixture->Finish("Amber Gate0Rus0");
    fixture->SetFraction("Amber Gate0Rus1", 0.3);
    fixture->SetFraction("Amber GateInventoryData0", 0.6);
    startup.app.RunFrames(2);
    // The finished graph leaves the average, so the two still pending give (0.3 + 0.6) / 2 = 45 %.
    // That is below the 50 % already shown, so the text stays.
    EXPECT_EQ(Percent()->text(), "50 %");

    fixture->SetFraction("Amber Gate0Rus1", 0.905);
    fixture->SetFraction("Amber GateInventoryData0", 0.9);
    startup.app.RunFrames(1);
    // (0.905 + 0.9) / 2 is 0.9025, shown as 90: the percentage is a whole number and may rise
    // again.
    EXPECT_EQ(Percent()->text(), "90 %");

    fixture->Finish("Amber Gate0Rus1");
    fixture->Finish("Amber GateInventoryData0");
    EXPECT_TRUE(RunUntilScene(StoryScene));
}

// Covers the other way of filling the bar, by counting. One picture is held at fraction 0, so the
// bar has to come to rest one picture short of full.
TEST_F(LoadingChapterTest, WithoutDownloadProgressThePercentageCountsFinishedLoadsAndDecodedPictures) {
    SetChapter(0, "2|2|3");
    // One picture stays loading; everything else is on the device and reports no progress.
    fixture->Hold("Face0Smile", 0.0);
    Open();
    ASSERT_TRUE(startup.RunUntil([&] {
        // Waits until the held picture has been requested and the bar has moved past the data
        // share, so the list of requested pictures can be counted.
        return std::count(fixture->loaded.begin(), fixture->loaded.end(), "Face0Smile") == 1 && Loader() &&
               Percent()->text() != "0 %" && Percent()->text() != "20 %";
    }));
    std::size_t pictures = 0;
    for (const std::string& key : fixture->loaded) {
        auto bundle = fixture->bundles.find(key);
        // The cover belongs to the waiting screen and does not count towards the chapter's
        // pictures, so it is left out although it is a sprite too.
        pictures += key != Cover && bundle != fixture->bundles.end() &&
                            bundle->second.type == platform::ContentType::Sprite
                        ? 1
                        : 0;
    }
    ASSERT_GT(pictures, 1u);
    // The data loads fill the first fifth; the pictures but one the rest of the bar.
    const int expected =
        static_cast<int>(LoadAddressables::DataShareOfPercent +
                         (100.0 - LoadAddressables::DataShareOfPercent) * static_cast<double>(pictures - 1) /
                             static_cast<double>(pictures));
    ASSERT_TRUE(startup.RunUntil([&] { return Percent()->text() == std::to_string(expected) + " %"; }))
        << Percent()->text();
    fixture->Finish("Face0Smile");
    EXPECT_TRUE(RunUntilScene(StoryScene));
}

// The held graph keeps the loading screen open for over a minute of game time, long enough for the
// notice to appear, leave and have a chance to come back.
TEST_F(LoadingChapterTest, AResumedChapterHidesThePercentageAndTheWaitNoticeComesOnceAfterThirtySeconds) {
    SetChapter(0, "2|2|3");
    startup.settings.SetInt("nodeAmber Gate", 7);
    fixture->Hold("Amber Gate0Rus1", 0.1);
    Open();
    ASSERT_NE(Percent(), nullptr);
    EXPECT_FALSE(Percent()->gameObject().activeInHierarchy());
    const engine::SpriteRenderer* picture = Find("LoadingImage")->GetComponent<engine::SpriteRenderer>();
    // The cover's renderer stays disabled until its picture is ready, so frames have to run before
    // the sprite can be compared.
    ASSERT_TRUE(startup.RunUntil([&] { return picture->enabled(); }));
    EXPECT_EQ(picture->sprite(), sprites.Find(Cover));

    const NotificationSnackBar* snackBar =
        startup.Manager().gameObject().GetComponentInChildren<NotificationSnackBar>(true);
    ASSERT_NE(snackBar, nullptr);
    // The two steps lie on either side of the limit: the notice is still away after 29 seconds and
    // there after 31.
    startup.app.Advance(29.0);
    EXPECT_FALSE(snackBar->gameObject().activeInHierarchy());
    startup.app.Advance(2.0);
    EXPECT_TRUE(snackBar->gameObject().activeInHierarchy());
    EXPECT_EQ(snackBar->header()->text(), DataConvertExtentions::Translate("Идёт загрузка, подожди немного"));
    // Shown once: the bar slides out after its few seconds and nothing brings it back.
    startup.app.Advance(40.0);
    EXPECT_FALSE(snackBar->gameObject().activeInHierarchy());

    fixture->Finish("Amber Gate0Rus1");
    EXPECT_TRUE(RunUntilScene(StoryScene));
}

// A clean load gives the reference snapshot. The same chapter then fails halfway, is retried from
// the pop-up and has to give an equal snapshot, with nothing doubled or missing.
TEST_F(LoadingChapterTest, AFailureThenARetryGivesTheHubOfACleanRun) {
    SetChapter(2, "2|2|3");
    ASSERT_TRUE(OpenAndLoad());
    const std::vector<std::string> clean = HubSnapshot();
    // Empties the hub, so that the emptiness checked after the failure is not confused with
    // content of the clean run.
    NodeParser::ClearContent();

    // Chapter 1's shared texts fail after chapter 0's sets were taken: nothing may reach the hub.
    const platform::ContentAsset good = fixture->bundles.at("Amber GateDataTranslate1");
    fixture->PutText("Amber GateDataTranslate1", platform::ContentType::Text, "[{\"keyText\": ");
    Open();
    ASSERT_TRUE(RunUntilFailed());
    ExpectFailedWithEmptyHub();
    EXPECT_TRUE(startup.log.Contains(engine::LogLevel::Error, "Amber GateDataTranslate1"));

    fixture->bundles["Amber GateDataTranslate1"] = good;
    ASSERT_TRUE(engine::ui::Tap(*Find("LoadingCanvas/ErrorPopup/Panel/RetryButton")));
    ASSERT_TRUE(RunUntilScene(StoryScene));
    EXPECT_EQ(HubSnapshot(), clean);
}

// Here the cause stays in place, so the retry has to fail again, and the pop-up's other button has
// to lead out to the home screen.
TEST_F(LoadingChapterTest, AMissingGraphShowsThePopUpWhoseRetryLoadsAgainAndWhoseHomeLeaves) {
    SetChapter(0, "2|2|3");
    fixture->bundles.erase("Amber Gate0Rus1");
    Open();
    ASSERT_TRUE(RunUntilFailed());
    ExpectFailedWithEmptyHub();
    EXPECT_TRUE(startup.log.Contains(engine::LogLevel::Error, "Amber Gate0Rus1"));

    // The reference turns false when the first loader is destroyed. Without the !first check the
    // wait below would end at once on the old loader, which has already failed.
    const engine::Ref<LoadAddressables> first = Loader();
    ASSERT_TRUE(engine::ui::Tap(*Find("LoadingCanvas/ErrorPopup/Panel/RetryButton")));
    ASSERT_TRUE(startup.RunUntil([&] { return !first && Loader() && Loader()->HasFailed(); }));
    // One request per attempt: the retry asks for the graph again and does not reuse the earlier
    // failure.
    EXPECT_EQ(std::count(fixture->loaded.begin(), fixture->loaded.end(), "Amber Gate0Rus1"), 2);
    EXPECT_TRUE(Popup()->activeSelf());

    ASSERT_TRUE(engine::ui::Tap(*Find("LoadingCanvas/ErrorPopup/Panel/HomeButton")));
    EXPECT_TRUE(RunUntilScene(NetworkManager::HomescreenScene));
    EXPECT_TRUE(NodeParser::content.subChapters.empty());
}

// Allows half a unit on each side for rounding in the layout: with an outer edge at 0, an inner
// edge at -0.4 passes and one at -0.6 does not.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.XMax() <= outer.XMax() + 0.5f &&
           inner.YMax() <= outer.YMax() + 0.5f;
}

// The comparisons are strict, so rectangles that only touch do not overlap: one ending at 10 and
// one starting at 10 are apart.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

// The waiting screen over a real cover and the error pop-up, saved where a person can look at them
// (varmo-screenshots in the temporary folder), with the layout checks that keep them usable.
TEST_F(LoadingChapterTest, WaitingScreenAndErrorPopUpFitThePortraitScreen) {
    // The screenshots below need a render backend, so one that works without a window is set
    // before the scene opens.
    startup.app.SetBackend(std::make_unique<engine::HeadlessBackend>());
    std::ifstream cover(std::filesystem::path(VARMO_TEST_CONTENT_DIR) / "art" / "covers" / "amber_gate.png",
                        std::ios::binary);
    fixture->bundles[Cover].files[0].data.assign(std::istreambuf_iterator<char>(cover), {});
    SetChapter(0, "2|2|3");
    // The one held load is the only one pending, so its fraction is the whole average and the text
    // must read 37 %.
    fixture->Hold("Amber Gate0Rus0", 0.37);
    // Met only once the held graph before it is in.
    fixture->bundles.erase("Amber Gate0Rus1");
    Open();
    startup.app.RunFrames(3);
    const engine::Rect screen{0.0f, 0.0f, 1080.0f, 1920.0f};
    ASSERT_NE(Percent(), nullptr);
    EXPECT_EQ(Percent()->text(), "37 %");
    EXPECT_TRUE(Inside(Percent()->rectTransform().CanvasBounds(), screen));
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "varmo-screenshots";
    std::filesystem::create_directories(folder);
    auto* backend = dynamic_cast<engine::RenderBackend*>(startup.app.GetBackend());
    ASSERT_NE(backend, nullptr);
    backend->SaveScreenshot((folder / "loading_chapter.png").string());

    // Letting the held graph in is what brings the load to the missing one, and so to the pop-up.
    fixture->Finish("Amber Gate0Rus0");
    ASSERT_TRUE(RunUntilFailed());
    startup.app.RunFrames(1);
    const engine::Rect panel = engine::RectTransform::Of(*Find("LoadingCanvas/ErrorPopup/Panel")).CanvasBounds();
    const engine::Rect retry =
        engine::RectTransform::Of(*Find("LoadingCanvas/ErrorPopup/Panel/RetryButton")).CanvasBounds();
    const engine::Rect home = engine::RectTransform::Of(*Find("LoadingCanvas/ErrorPopup/Panel/HomeButton")).CanvasBounds();
    const engine::Rect line = engine::RectTransform::Of(*Find("LoadingCanvas/ErrorPopup/Panel/Line")).CanvasBounds();
    EXPECT_TRUE(Inside(panel, screen));
    EXPECT_TRUE(Inside(retry, panel));
    EXPECT_TRUE(Inside(home, panel));
    EXPECT_FALSE(Overlap(retry, home));
    EXPECT_FALSE(Overlap(line, retry));
    backend->SaveScreenshot((folder / "loading_chapter_error.png").string());
    EXPECT_TRUE(std::filesystem::exists(folder / "loading_chapter_error.png"));
}

// One way a load can fail. The name also becomes part of the googletest test name, so it may hold
// only letters, digits and underscores and must be unique. googletest looks for PrintTo in the
// namespace of the printed type, which is why the using-declaration stands beside this struct.
struct FailureCase {
    const char* name;
    // Runs after the valid chapter 0 has been set and before the scene opens, so it can override
    // the stored entries as well as the bundles. It reaches the fixture from outside, which needs
    // the fixture's members to be public.
    std::function<void(LoadingChapterTest&)> spoil;
    // A fragment of the logged failure.
    const char* cause;
};
using testsupport::PrintTo;

class LoadingChapterFailure : public LoadingChapterTest, public ::testing::WithParamInterface<FailureCase> {};

// Holds each kind of failure to the same result, whether it comes from the stored entries, from
// starting a load, from parsing a bundle or from joining the sets.
TEST_P(LoadingChapterFailure, ShowsThePopUpLogsTheCauseAndLeavesTheHubEmpty) {
    SetChapter(0, "2|2|3");
    GetParam().spoil(*this);
    Open();
    ASSERT_TRUE(RunUntilFailed());
    ExpectFailedWithEmptyHub();
    EXPECT_TRUE(startup.log.Contains(engine::LogLevel::Error, GetParam().cause));
    // A few more frames show that the failed loader stays on its pop-up and does not go on to the
    // story.
    startup.app.RunFrames(3);
    EXPECT_EQ(startup.ActiveScene(), LoadingChapterScene::Name);
}

// Changes one value of a served document and leaves the rest valid, so the failure can only come
// from that value. The pointer is a JSON pointer: "/npcSet/1" is the second element of npcSet, and
// writing just past the end of an array appends to it.
void SetDocument(LoadingChapterTest& test, const std::string& key, const std::string& pointer,
                 const nlohmann::json& value) {
    nlohmann::json document = test.fixture->Document(key);
    document[nlohmann::json::json_pointer(pointer)] = value;
    test.fixture->PutDocument(key, document);
}

// Each cause is a piece of the logged text that names the guilty key, value or entry. Chapter 3
// fails on "2|2|3" because three elements cover only chapters 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadingChapterFailure,
    ::testing::Values(
        FailureCase{"ChapterEntryIsNotANumber", [](auto& test) { test.SetEntry("chapter", "two"); }, "two"},
        FailureCase{"ChapterBeyondTheSubchapterList", [](auto& test) { test.SetChapter(3, "2|2|3"); },
                    "the book's chapter 3 has no element in its subchapters list of 3"},
        FailureCase{"ChapterWithoutGraphs", [](auto& test) { test.SetChapter(0, "0|2|3"); },
                    "chapter 0 is listed with 0 sub-chapter graphs"},
        FailureCase{"ImplausibleGraphCount", [](auto& test) { test.SetChapter(0, "2000000000"); },
                    "chapter 0 is listed with 2000000000 sub-chapter graphs"},
        FailureCase{"LoadRefusedWhenStarted",
                    [](auto& test) {
                        // gmock tries the newest matching ON_CALL first, so this one key throws
                        // while the others still reach the fixture through the default set in
                        // SetUp.
                        ON_CALL(test.bundles, Load(std::string_view("Amber GateHairDataShop")))
                            .WillByDefault([](std::string_view) -> platform::ContentHandle {
                                // Thrown by Load itself, before there is any handle, unlike a
                                // bundle that arrives and then turns out to be unusable.
                                throw platform::ContentError("Amber GateHairDataShop", "the cache is full");
                            });
                    },
                    "Amber GateHairDataShop: the cache is full"},
        FailureCase{"BundleOfAnotherType",
                    [](auto& test) {
                        // The bytes stay the same and only the content type changes, so the type
                        // check has to catch it, not the parser.
                        test.fixture->PutText("Amber GateMelodyData", platform::ContentType::Text,
                                              test.fixture->bundles.at("Amber GateMelodyData").files[0].data);
                    },
                    "Amber GateMelodyData: expected a data bundle of one file"},
        FailureCase{"DataSetOfTheWrongShape",
                    [](auto& test) { SetDocument(test, "Amber GateDressData0", "/dressesSet", 5); },
                    "Amber GateDressData0"},
        FailureCase{"TranslationThatIsNotJson",
                    [](auto& test) {
                        test.fixture->PutText("Amber Gate0translate", platform::ContentType::Text, "{\"translateLines\"");
                    },
                    "Amber Gate0translate"},
        FailureCase{"GraphOfAnotherFormat",
                    [](auto& test) { SetDocument(test, "Amber Gate0Rus0", "/formatVersion", 2); }, "Amber Gate0Rus0"},
        FailureCase{"AdditionWithoutTarget",
                    [](auto& test) {
                        // The entry refers to id 42, which no entry of the chapter has. The
                        // document itself parses, so the failure appears only when the entry's
                        // target is looked up.
                        nlohmann::json addition = ChapterFixture::Npc("ghost", 1, nlohmann::json::array(), "Self", 42);
                        SetDocument(test, "Amber GateNpcData0", "/npcSet/1", addition);
                    },
                    "npcData[1] ('ghost', referenceId 42)"},
        FailureCase{"MissingPicture", [](auto& test) { test.fixture->bundles.erase("Hair0"); }, "Hair0"},
        FailureCase{"NoFacade", [](auto&) { NetworkManager::ResetNM(); }, "no NetworkManager is published"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace varmo::test
