/*
 * Builds one book's content bundles in memory and hands them out as finished, failed or waiting
 * content handles. The constructor writes the JSON data sets first, noting the picture keys they
 * name, and only then makes one sprite bundle per noted key. A load is recorded, checked against
 * the held keys and then looked up in the bundles, so a test steers it by changing either of
 * those. The bundles class at the end forwards loads to a fixture it does not own and answers size
 * and cache questions as if nothing had to be downloaded.
 */
#pragma once

#include "engine/async/CompletionSource.h"
#include "game/story/StoryArt.h"
#include "platform/content/ContentAsset.h"
#include "platform/content/ContentBundles.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentHandle.h"
#include "tests/game/support/GraphBuilder.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace varmo::test {

// The content of one generated book as the chapter loader loads it, served by key: the book-wide sets,
// every chapter's sets, translations and sub-chapter graphs (subchapters[k] graphs of nodesPerGraph nodes
// for chapter k), and a small picture for every sprite key the sets name. Names carry their chapter
// ("dress1a" is chapter 1's first dress) so tests can see where an entry came from. A key can be held
// (its load waits, reporting a download fraction) or replaced or removed to make a load fail.
// Header-only, so the benchmarks can use it too.
class ChapterFixture {
public:
    using Json = nlohmann::json;
    using AssetPointer = std::shared_ptr<const platform::ContentAsset>;

    // The size of subchapters is the number of chapters, counted from 0. For a book "B" with {2,
    // 1}, chapter 0 gets the graphs "B0Rus0" and "B0Rus1" and chapter 1 gets "B1Rus0". Both the
    // picture and the sound are read from disk, so construction throws when a fixture file cannot
    // be opened.
    ChapterFixture(std::string book, std::vector<int> subchapters, int nodesPerGraph = 3)
        : _book(std::move(book)), _picture(ReadFixture("gradient130x66.png")) {
        AddData("AudioData", Json{{"audioBackgroundsList", {{{"name", "sea"}, {"id", 0}, {"audioClip", "Sea"}}}},
                                  {"audiosEffectsList", Json::array()}});
        AddData(_book + "MelodyData",
                Json{{"melodySet", {{{"name", "calm"}, {"index", 0}, {"audioClip", "MelodyCalm"}}}}});
        AddData(_book + "SkinData",
                Json{{"skinsSet", {Skin("light", 0, Pic("Skin0"), {{"Normal", Pic("Face0")}, {"Smile", Pic("Face0Smile")}})}}});
        AddData(_book + "DressDataShop", Json{{"dressesSet", {Dress("shopdress", 0, Pic("ShopDress0"))}},
                                              {"eDressesSet", Json::array()}});
        AddData(_book + "HairDataShop", Json{{"hairsSet", {Hair("shophair", 0, Pic("ShopHair0"), Pic("ShopHairBack0"))}},
                                             {"eHairsSet", Json::array()}});
        // The empty sprite names bypass Pic, so no picture bundle with an empty key is made.
        AddData(_book + "AccessoriesDataShop",
                Json{{"accessoriesSet", {Accessory("none", 0, "", "")}}, {"eAccessoriesSet", Json::array()}});
        for (std::size_t chapter = 0; chapter < subchapters.size(); ++chapter) {
            AddChapter(static_cast<int>(chapter), subchapters[chapter], nodesPerGraph);
        }
        // The chapter scene's own interface pictures come with every chapter.
        for (const std::string& key : StoryArt::Keys()) {
            Pic(key);
        }
        // This has to follow every call that reaches Pic, because a key noted later would get no
        // bundle and its load would fail. All the pictures share the same bytes, so tests must
        // tell them apart by key, not by image.
        for (const std::string& key : _pictureKeys) {
            bundles[key] = platform::ContentAsset{key, platform::ContentType::Sprite, {{key + ".png", _picture}}};
        }
        // The sounds the sound lists name.
        const std::string sound = ReadFixture("tick.wav");
        // These keys repeat the audioClip values written in the sound lists above. A clip added to
        // a list needs its key here too, or loading it fails with ContentError.
        for (const std::string key : {"Sea", "MelodyCalm"}) {
            bundles[key] = platform::ContentAsset{key, platform::ContentType::Audio, {{key + ".wav", sound}}};
        }
    }

    // The load of a key as the content bundles would start it: finished with its bundle, failed with
    // ContentError for a key without one, or waiting while the key is held.
    platform::ContentHandle Load(std::string_view key) {
        const std::string name(key);
        // Recorded before the outcome is known, so held and failing loads are listed too, and a
        // key loaded twice is listed twice.
        loaded.push_back(name);
        // A hold wins over the bundle, even when the key has none. Loads of the same held key
        // share one completion and one fraction, so a single Finish completes them all.
        if (auto held = _held.find(name); held != _held.end()) {
            return platform::ContentHandle(name, held->second.completion.GetTask(), held->second.fraction);
        }
        auto found = bundles.find(name);
        // The asset is a copy of the bundle as it is now. Replacing or removing the bundle later
        // changes what the next load gets, not an asset already handed out.
        auto task = found == bundles.end()
                        ? platform::ContentHandle::AssetTask::FromException(std::make_exception_ptr(
                              platform::ContentError(name, "no content bundle has the key \"" + name + "\"")))
                        : platform::ContentHandle::AssetTask::FromResult(
                              std::make_shared<const platform::ContentAsset>(found->second));
        return platform::ContentHandle(name, task, std::make_shared<const std::atomic<double>>(1.0));
    }

    // Loads of the key wait, reporting the fraction, until Finish.
    void Hold(const std::string& key, double fraction) {
        // Only loads started after this wait; earlier handles are already settled. Holding a key
        // that is still held keeps the first hold and its fraction, since emplace does not
        // overwrite, so use SetFraction to move it.
        Held held;
        held.fraction->store(fraction);
        _held.emplace(key, std::move(held));
    }
    // Handles already given out share this atomic, so the new value reaches them without another
    // load. The key must be held, otherwise at throws std::out_of_range.
    void SetFraction(const std::string& key, double fraction) { _held.at(key).fraction->store(fraction); }
    void Finish(const std::string& key) {
        // The copy keeps the completion usable once the map entry is gone. Erasing first means
        // that a load made in response to the completion is served from the bundles instead of
        // finding the old hold.
        Held held = _held.at(key);
        _held.erase(key);
        // The bundle is read here, not when the load began, so a document replaced during the hold
        // is what the waiting loads receive. The key must have a bundle by now, or at throws and
        // the waiting loads are left incomplete.
        held.completion.TrySetResult(AssetPointer(std::make_shared<const platform::ContentAsset>(bundles.at(key))));
    }

    // Replaces the key's whole bundle with a single file. The text is stored without being parsed,
    // so a test can put malformed JSON here to make a loader fail.
    void PutText(const std::string& key, platform::ContentType type, std::string text) {
        bundles[key] = platform::ContentAsset{key, type, {{key + ".json", std::move(text)}}};
    }
    // The key's bundle as JSON, to change one field.
    Json Document(const std::string& key) const { return Json::parse(bundles.at(key).files.at(0).data); }
    // Keeps the type of the existing bundle, so the key must already have one. The usual round
    // trip is Document, change a field, PutDocument, all before the load under test.
    void PutDocument(const std::string& key, const Json& document) {
        PutText(key, bundles.at(key).type, document.dump());
    }
    // Holds the keys named by the data sets as well as those of StoryArt; being a set, it lists a
    // picture used by two records once.
    const std::set<std::string>& PictureKeys() const { return _pictureKeys; }

    // A look item and the content records, in their JSON forms.
    static Json Cosmetic(const std::string& name, int index) {
        // The fields common to dresses, hairs, accessories and skins; the builders below start
        // from this object and add their own.
        return Json{{"name", name}, {"index", index}, {"section", 0}, {"rarity", "Easy"}, {"currency", "Free"}};
    }
    static Json Dress(const std::string& name, int index, const std::string& sprite) {
        Json dress = Cosmetic(name, index);
        dress["sprite"] = sprite;
        return dress;
    }
    static Json Hair(const std::string& name, int index, const std::string& sprite, const std::string& back) {
        Json hair = Cosmetic(name, index);
        // The outer braces make an array of one colour object. Its index 0 counts colours within
        // this hair and is unrelated to the hair's own index.
        hair["hairColors"] = {{{"name", "colour"}, {"index", 0}, {"sprite", sprite}, {"backSprite", back},
                               {"color", {1.0, 1.0, 1.0, 1.0}}}};
        return hair;
    }
    static Json Accessory(const std::string& name, int index, const std::string& sprite, const std::string& shop) {
        Json accessory = Cosmetic(name, index);
        accessory["sprite"] = sprite;
        accessory["shopSprite"] = shop;
        accessory["sortingOrder"] = "BackLayer";
        accessory["type"] = "";
        return accessory;
    }
    static Json Skin(const std::string& name, int index, const std::string& sprite,
                     const std::vector<std::pair<std::string, std::string>>& faces) {
        Json skin = Cosmetic(name, index);
        skin["sprite"] = sprite;
        // Set before the loop so that a skin without faces still has an empty array instead of
        // lacking the field.
        skin["emotions"] = Json::array();
        for (const auto& [type, face] : faces) {
            skin["emotions"].push_back({{"type", type}, {"sprite", face}});
        }
        return skin;
    }
    static Json Variant(const std::string& name, Json skin, Json hairs = Json::array()) {
        return Json{{"variantName", name}, {"skin", std::move(skin)}, {"hairs", std::move(hairs)}};
    }
    static Json Npc(const std::string& name, int index, Json variants, std::string referenceType = "None",
                    int referenceId = 0) {
        return Json{{"name", name},
                    {"index", index},
                    {"shift", 0.0},
                    {"variants", std::move(variants)},
                    {"accessories", Json::array()},
                    {"dresses", Json::array()},
                    {"customHairs", Json::array()},
                    {"referenceType", std::move(referenceType)},
                    {"referenceId", referenceId},
                    {"npcStat",
                     {{"statType", "None"},
                      {"npcIcon", Json::array()},
                      {"npcInfoSprite", Json::array()},
                      {"chapterVisible", 0},
                      {"npcInfo", ""},
                      {"npcDescription", ""}}}};
    }
    // The texts derive from the key, so a test can tell which language was picked: "regular1"
    // gives "regular1" in Russian, "regular1 (en)" in English and an empty Spanish text.
    static Json Line(const std::string& key) {
        return Json{{"keyText", key}, {"russianText", key}, {"englishText", key + " (en)"}, {"spanishText", ""}};
    }

    // Every bundle by key.
    std::map<std::string, platform::ContentAsset> bundles;
    // The keys asked for, in order.
    std::vector<std::string> loaded;

private:
    // The fraction is behind a shared pointer so that the map entry, its copies and the handles
    // given out all see one value.
    struct Held {
        engine::CompletionSource<AssetPointer> completion;
        std::shared_ptr<std::atomic<double>> fraction = std::make_shared<std::atomic<double>>(0.0);
    };

    static std::string ReadFixture(const char* name) {
        // Found from this header's own path: two levels up from tests/game/support is tests/game,
        // which gives tests/game/fixtures. The source tree must therefore be present when the
        // program runs.
        const std::filesystem::path file = std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / name;
        std::ifstream stream(file, std::ios::binary);
        if (!stream) {
            throw std::runtime_error("cannot read " + file.string());
        }
        return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }

    // Returns the key unchanged so that a record can name a picture and register it in one
    // expression.
    std::string Pic(const std::string& key) {
        _pictureKeys.insert(key);
        return key;
    }
    void AddData(const std::string& key, const Json& document) {
        PutText(key, platform::ContentType::DataSet, document.dump());
    }

    // Most records use the chapter number as their index or id, which keeps them distinct across
    // chapters when a loader merges the sets.
    void AddChapter(int chapter, int graphCount, int nodesPerGraph) {
        const std::string j = std::to_string(chapter);
        // Each chapter has two dresses, so the numbering advances by two per chapter.
        const int first = chapter * 2;
        AddData(_book + "BackgroundData" + j,
                Json{{"backgroundSet", {{{"name", "bg" + j}, {"index", chapter}, {"sprite", Pic("Bg" + j)}, {"bgType", "Wide"}}}},
                     {"artSet",
                      {{{"name", "art" + j},
                        {"index", chapter},
                        {"artDetails", {{{"sprite", {Pic("Art" + j + "Base"), ""}}, {"sortingOrder", 0}, {"info", 0}, {"type", "None"}}}}}}}});
        // The complement gives chapter dresses negative indexes: chapter 0 gets ~0 = -1 and ~1 =
        // -2, chapter 1 gets -3 and -4. They clash neither with each other nor with the shop
        // dress, which has index 0. Hairs and accessories do the same with ~chapter.
        AddData(_book + "DressData" + j,
                Json{{"dressesSet", {Dress("dress" + j + "a", ~first, Pic("Dress" + j + "a")),
                                     Dress("dress" + j + "b", ~(first + 1), Pic("Dress" + j + "b"))}},
                     {"eDressesSet",
                      {{{"name", "event" + j}, {"index", chapter}, {"dresses", {Dress("eventdress" + j, 0, Pic("EventDress" + j))}}}}}});
        AddData(_book + "HairData" + j,
                Json{{"hairsSet", {Hair("hair" + j, ~chapter, Pic("Hair" + j), Pic("HairBack" + j))}},
                     {"eHairsSet", Json::array()}});
        AddData(_book + "AccessoriesData" + j,
                Json{{"accessoriesSet", {Accessory("accessory" + j, ~chapter, "", "")}}, {"eAccessoriesSet", Json::array()}});
        AddData(_book + "NpcData" + j,
                Json{{"npcSet", {Npc("npc" + j, chapter,
                                     {Variant("everyday", Skin("npcskin" + j, 0, "", {{"Normal", Pic("Npc" + j + "Face")}}))})}},
                     {"cnpcSet", Json::array()}});
        AddData(_book + "Trigger" + j, Json{{"triggerSet", {{{"name", "trigger" + j}, {"index", chapter}}}}});
        AddData(_book + "InventoryData" + j,
                Json{{"inventoryItems",
                      {{{"name", "item" + j}, {"id", chapter}, {"quantity", 1}, {"sprite", Pic("Item" + j)},
                        {"subHeader", ""}, {"description", ""}, {"price", 0}, {"visualName", "item"},
                        {"additionalEntries", Json::array()}, {"buttonText", ""}, {"statId", 0}, {"statValue", 0}}}},
                     {"knowledgeEntryItems",
                      {{{"name", "knowledge" + j}, {"id", chapter}, {"bigSprite", Pic("Knowledge" + j)},
                        {"iconSprite", Pic("Knowledge" + j + "Icon")}, {"littleDescription", ""},
                        {"bigDescription", ""}, {"visualName", ""}, {"additionalEntries", Json::array()},
                        {"buttonText", ""}, {"UIDescription", ""}}}},
                     {"itemShowItems",
                      {{{"name", "show" + j}, {"id", chapter}, {"sprite", Pic("Item" + j)}, {"visualName", ""},
                        {"buttonText", ""}}}}});
        AddData(_book + "ArtData" + j, Json{{"artData", Json::array()}});
        AddData(_book + "NpcCustomizedData" + j, Json{{"npcCustomizatedData", Json::array()}});
        // Two separate texts with similar keys: for book "B" and chapter 1 they are
        // "BDataTranslate1", a plain array of lines, and "B1translate", an object whose
        // translateLines is keyed by string and whose regularText is an array.
        PutText(_book + "DataTranslate" + j, platform::ContentType::Text, Json::array({Line("text" + j)}).dump());
        PutText(_book + j + "translate", platform::ContentType::Text,
                Json{{"translateLines", {{"0", Line("start" + j)}}}, {"regularText", {Line("regular" + j)}}}.dump());
        for (int graph = 0; graph < graphCount; ++graph) {
            // Node indexes run on through the chapter's graphs. With three nodes per graph, graph
            // 0 has nodes 0 to 2 and graph 1 has nodes 3 to 5.
            const int base = graph * nodesPerGraph;
            const std::string graphKey = _book + j + "Rus" + std::to_string(graph);
            GraphBuilder builder(graphKey);
            // Only the first graph opens with the chapter start and only the last closes with the
            // chapter end; a single graph has both. Start and end take one index each, so
            // nodesPerGraph must be at least 2; with exactly 2 the loop below adds nothing.
            builder.Step(graph == 0 ? "I_AStartNode" : "I_CStartSubChapterNode", base, base + 1);
            for (int node = base + 1; node < base + nodesPerGraph - 1; ++node) {
                builder.Step("H_HEmptyNode", node, node + 1);
            }
            builder.Node(graph + 1 == graphCount ? "I_BEndNode" : "I_DEndSubChapterNode", base + nodesPerGraph - 1);
            PutText(graphKey, platform::ContentType::DialogGraph, builder.Json());
        }
    }

    std::string _book;
    std::string _picture;
    std::set<std::string> _pictureKeys;
    std::map<std::string, Held> _held;
};

// Content bundles that serve a fixture; for programs without the mock.
class FixtureContentBundles : public platform::ContentBundles {
public:
    // Keeps a reference, so the fixture must outlive this object. Later changes to its bundles and
    // holds show here at once.
    explicit FixtureContentBundles(ChapterFixture& fixture) : _fixture(fixture) {}

    platform::ContentHandle Load(std::string_view key) override { return _fixture.Load(key); }
    engine::Task<std::int64_t> GetDownloadSize(std::string_view) override {
        return engine::Task<std::int64_t>::FromResult(0);
    }
    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        for (const auto& [key, bundle] : _fixture.bundles) {
            keys.push_back(key);
        }
        return keys;
    }
    // Every key counts as cached, which agrees with the download size of 0 above. Clearing the
    // cache removes nothing, so the keys stay listed afterwards.
    std::vector<std::string> CachedKeys() const override { return Keys(); }
    std::int64_t CachedSize(std::string_view) const override { return 0; }
    std::int64_t CachedSize() const override { return 0; }
    engine::Task<> ClearCache(std::string_view) override { return engine::Task<>::Completed(); }
    engine::Task<> ClearCache() override { return engine::Task<>::Completed(); }
    // The handler is dropped, so a failed load shows only through its own handle.
    void SetFailureHandler(FailureHandler) override {}

private:
    ChapterFixture& _fixture;
};

} // namespace varmo::test
