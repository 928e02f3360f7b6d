// The bundled content as the game reads it: every catalogue entry's files exist, every data set parses with
// the reader of its record type, every picture and sound a data set names is a catalogue key of that type,
// the playable books have every key the chapter loader asks for, and every text of their graphs is
// translated.
#include "game/datasets/AccessoriesData.h"
#include "game/datasets/AchievementData.h"
#include "game/datasets/AudioData.h"
#include "game/datasets/BackgroundData.h"
#include "game/datasets/BookData.h"
#include "game/datasets/DefaultBookData.h"
#include "game/datasets/DefaultUserData.h"
#include "game/datasets/DressData.h"
#include "game/datasets/HairData.h"
#include "game/datasets/InventoryData.h"
#include "game/datasets/MelodyData.h"
#include "game/datasets/NotificationData.h"
#include "game/datasets/NpcData.h"
#include "game/datasets/QuizData.h"
#include "game/datasets/SkinData.h"
#include "game/datasets/StoriesData.h"
#include "game/datasets/TriggerData.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/model/ContentDocument.h"
#include "game/model/ContentFormatError.h"
#include "game/model/TranslateChapterClass.h"
#include "game/model/TranslateLine.h"
#include "platform/content/ContentCatalog.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace varmo {
namespace {

using platform::ContentType;

// The build supplies the folder as a macro. Paths inside the catalogue are relative to it, so it
// has to be put in front of each one before the file is touched.
const std::filesystem::path ContentFolder = VARMO_TEST_CONTENT_DIR;
// Ids are also key prefixes: the keys of a book are its id followed by a set name, with a chapter
// number before or after that name. No id here is the beginning of another, so the order in which
// prefixes are tried does not matter.
const std::vector<std::string> BookIds = {"Amber Gate", "Grey Tide", "Silver Owl", "Quiet Heir", "Almanac"};

// The catalogue is loaded at the first call and then shared by the tests of this process. The
// entries that Find and Require hand out are read straight from it, and it lives until the program
// ends.
const platform::ContentCatalog& Catalogue() {
    static const platform::ContentCatalog catalogue = platform::ContentCatalog::Load(ContentFolder);
    return catalogue;
}

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened yields
// an empty string rather than an error, so the complaint comes from whoever parses the text.
std::string ReadText(const std::filesystem::path& relative) {
    std::ifstream file(ContentFolder / relative, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The text of a one-file bundle; "" (and a failure) when the key or its file is missing.
std::string BundleText(const std::string& key) {
    const platform::ContentEntry* entry = Catalogue().Find(key);
    // A bundle of several files is refused too, because it has no single text to return.
    if (entry == nullptr || entry->files.size() != 1) {
        // The failure is not fatal: the caller goes on with an empty text, which is not valid
        // JSON.
        ADD_FAILURE() << key << " is not a one-file bundle of the catalogue";
        return "";
    }
    return ReadText(entry->files.front());
}

// The data sets that carry only lists of older types that nothing reads: the list must be there, as an array.
void ReadOlderList(const ContentNode& node, const std::string& member) {
    // The elements are not kept; the two lookups are made only so that a document of the wrong
    // shape is rejected.
    node.Member(member).Elements();
}

// Hides the record type behind one signature so that readers of unrelated types fit in one map.
// The parsed record is dropped, so a reader can report trouble only by throwing.
template <class T> std::function<void(const std::string&, const std::string&)> Reader() {
    return [](const std::string& text, const std::string& key) { ContentDocument::Parse<T>(text, key); };
}

// The record type of a data-set key: its name after the book id and before the chapter number.
const std::map<std::string, std::function<void(const std::string&, const std::string&)>>& DataReaders() {
    // Names are looked up whole, not by prefix, so "DressData" and "DressDataShop" need an entry
    // each although both are read as DressData. A new kind of data set must be added here, or the
    // parsing test fails for its keys.
    static const std::map<std::string, std::function<void(const std::string&, const std::string&)>> readers =
        {
            {"BookData", Reader<BookData>()},
            {"DefaultBookData", Reader<DefaultBookData>()},
            {"DefaultUserData", Reader<DefaultUserData>()},
            {"MelodyData", Reader<MelodyData>()},
            {"SkinData", Reader<SkinData>()},
            {"DressDataShop", Reader<DressData>()},
            {"DressData", Reader<DressData>()},
            {"HairDataShop", Reader<HairData>()},
            {"HairData", Reader<HairData>()},
            {"AccessoriesDataShop", Reader<AccessoriesData>()},
            {"AccessoriesData", Reader<AccessoriesData>()},
            {"BackgroundData", Reader<BackgroundData>()},
            {"NpcData", Reader<NpcData>()},
            {"Trigger", Reader<TriggerData>()},
            {"InventoryData", Reader<InventoryData>()},
            {"AudioData", Reader<AudioData>()},
            {"StoriesData", Reader<StoriesData>()},
            {"AchievementData", Reader<AchievementData>()},
            {"NotificationData", Reader<NotificationData>()},
            {"ArtData",
             [](const std::string& text, const std::string& key) {
                 // Malformed text raises nlohmann's own exception here, which is why the parsing
                 // test catches that type beside ContentFormatError.
                 auto json = nlohmann::json::parse(text);
                 ReadOlderList(ContentNode(json, key), "artData");
             }},
            {"NpcCustomizedData",
             [](const std::string& text, const std::string& key) {
                 auto json = nlohmann::json::parse(text);
                 // The member is spelled differently from the set name "NpcCustomizedData"; the
                 // lookup needs the spelling used in the files.
                 ReadOlderList(ContentNode(json, key), "npcCustomizatedData");
             }},
        };
    return readers;
}

// Text assets that hold JSON of a known shape.
const std::map<std::string, std::function<void(const std::string&, const std::string&)>>& TextReaders() {
    // Unlike the data sets, this table need not be complete: a text asset whose name is not listed
    // is passed over by the parsing test.
    static const std::map<std::string, std::function<void(const std::string&, const std::string&)>> readers =
        {
            {"translate", Reader<TranslateChapterClass>()},
            {"DataTranslate", Reader<std::vector<TranslateLine>>()},
            {"TranslateData", Reader<std::vector<TranslateLine>>()},
            {"QuizData", Reader<QuizData>()},
        };
    return readers;
}

// "Amber Gate2translate" -> "translate", "Grey TideDressData1" -> "DressData", "AudioData" -> "AudioData".
std::string SetName(std::string key) {
    for (const std::string& book : BookIds) {
        // The size check makes sure a character follows the id, so the next line may look at it,
        // and a key that is just a book id is left whole. The lower-case check keeps a longer word
        // from losing its beginning: a key "Almanacs" would not be cut to "s".
        if (key.rfind(book, 0) == 0 && key.size() > book.size() &&
            !std::islower(static_cast<unsigned char>(key[book.size()]))) {
            // At most one id is removed; the loop stops before another could be tried on the
            // shortened key.
            key.erase(0, book.size());
            break;
        }
    }
    // Skips a chapter number in front of the name. "Amber Gate2translate" has become "2translate"
    // by now, so start ends at 1. The cast matters because isdigit is undefined for negative char
    // values.
    std::size_t start = 0;
    while (start < key.size() && std::isdigit(static_cast<unsigned char>(key[start]))) {
        ++start;
    }
    // Drops a chapter number behind the name: in "DressData1" end moves from 10 to 9, leaving
    // "DressData". Stopping at start gives an empty name for a key made only of digits, and digits
    // inside a name stay.
    std::size_t end = key.size();
    while (end > start && std::isdigit(static_cast<unsigned char>(key[end - 1]))) {
        --end;
    }
    return key.substr(start, end - start);
}

TEST(DemoContent, EveryCatalogueFileExists) {
    for (const std::string& key : Catalogue().Keys()) {
        // The check is for a regular file, so a folder of the same name does not count. EXPECT
        // lets one run list all the missing files.
        for (const std::filesystem::path& file : Catalogue().Require(key).files) {
            EXPECT_TRUE(std::filesystem::is_regular_file(ContentFolder / file)) << key << ": " << file;
        }
    }
}

TEST(DemoContent, EveryDataSetParsesWithTheReaderOfItsType) {
    for (const std::string& key : Catalogue().Keys()) {
        const platform::ContentEntry& entry = Catalogue().Require(key);
        if (entry.type != ContentType::DataSet && entry.type != ContentType::Text) {
            continue;
        }
        // The table follows the type of the entry, so a text asset that happens to bear a data-set
        // name is not read as that record.
        const auto& readers = entry.type == ContentType::DataSet ? DataReaders() : TextReaders();
        auto reader = readers.find(SetName(key));
        if (reader == readers.end()) {
            // This fails only for a data set. A text asset of unknown shape satisfies the
            // expectation and is skipped.
            EXPECT_NE(entry.type, ContentType::DataSet) << "no record type is known for the data set " << key;
            continue;
        }
        // The exceptions are caught for each key, so one bad document does not hide the ones after
        // it.
        try {
            reader->second(BundleText(key), key);
        } catch (const ContentFormatError& error) {
            ADD_FAILURE() << error.what();
        } catch (const nlohmann::json::exception& error) {
            ADD_FAILURE() << key << ": " << error.what();
        }
    }
}

// A picture or sound key named by a data set, with the member that names it.
struct NamedKey {
    std::string key;
    // The type the member name calls for, not the one the catalogue gives; the test compares the
    // two.
    ContentType type;
    // The data-set key and the member, such as "AudioData.audioClip". Levels in between and array
    // positions are left out.
    std::string place;
};

// Members of content records that hold picture or sound keys; an empty text means "no picture".
void CollectKeys(const nlohmann::json& value, const std::string& where, std::vector<NamedKey>& found) {
    // Names are matched exactly, including case. A picture member with a new name must be added
    // here, otherwise its keys go unchecked without any failure.
    static const std::set<std::string> spriteMembers = {
        "sprite",       "backSprite",   "shopSprite",     "icon",    "mcStatSprite",
        "loadingImage", "chapterImage", "characterImage", "npcIcon", "npcInfoSprite",
        "bigSprite",    "iconSprite",   "spriteIcon"};
    // Arrays and objects are walked depth first with the same place text; strings, numbers and
    // nulls reached this way end the walk.
    if (value.is_array()) {
        for (const auto& element : value) {
            CollectKeys(element, where, found);
        }
        return;
    }
    if (!value.is_object()) {
        return;
    }
    for (auto member = value.begin(); member != value.end(); ++member) {
        const bool sprite = spriteMembers.contains(member.key());
        // A member outside the list is searched for nested records. A listed one is taken as keys
        // and not searched any deeper.
        if (!sprite && member.key() != "audioClip") {
            CollectKeys(member.value(), where, found);
            continue;
        }
        const nlohmann::json& keys = member.value();
        // A single value is wrapped in an array of one, so a member may hold either one key or a
        // list of them. The expression yields a temporary copy, which the range-for keeps alive
        // for the whole loop.
        for (const auto& key : keys.is_array() ? keys : nlohmann::json::array({keys})) {
            // Nulls and other non-strings are passed over like empty texts, as they name nothing
            // to look up.
            if (key.is_string() && !key.get<std::string>().empty()) {
                found.push_back({key.get<std::string>(), sprite ? ContentType::Sprite : ContentType::Audio,
                                 where + "." + member.key()});
            }
        }
    }
}

TEST(DemoContent, EveryPictureAndSoundOfADataSetIsACatalogueKeyOfThatType) {
    for (const std::string& key : Catalogue().Keys()) {
        if (Catalogue().Require(key).type != ContentType::DataSet) {
            continue;
        }
        std::vector<NamedKey> found;
        // The walk works on raw JSON, so one function serves every record type and also sees
        // members that a reader would ignore.
        CollectKeys(nlohmann::json::parse(BundleText(key)), key, found);
        for (const NamedKey& named : found) {
            const platform::ContentEntry* entry = Catalogue().Find(named.key);
            // A missing key and a key of the wrong type are reported apart; the continue is needed
            // because the type is read through the entry.
            if (entry == nullptr) {
                ADD_FAILURE() << named.place << " names " << named.key << ", which is not in the catalogue";
                continue;
            }
            EXPECT_EQ(entry->type, named.type) << named.place << " names " << named.key;
        }
    }
}

// What the chapter loader of a playable book asks for, chapter by chapter.
struct PlayableBook {
    std::string id;
    // Chapters of all seasons together.
    int chapters = 0;
    // Number of dialogue graphs of each chapter, indexed by the chapter's number from 0.
    std::vector<int> subchapters;
};

// Builds the list anew at each call, so its expectation about the answers is checked in every test
// that uses it.
std::vector<PlayableBook> PlayableBooks() {
    std::vector<PlayableBook> books;
    for (const std::string& id : BookIds) {
        // Having default book data is what makes a book playable here; the other ids are left out
        // without a failure.
        if (Catalogue().Find(id + "DefaultBookData") == nullptr) {
            continue;
        }
        PlayableBook book;
        book.id = id;
        const auto record = ContentDocument::Parse<BookData>(BundleText(id + "BookData"), id);
        // Seasons are added up because chapter numbers run on across them: seasons of 2 and 1
        // chapters give 3, numbered 0 to 2.
        for (const Season& season : record.book.seasons) {
            book.chapters += static_cast<int>(season.chapters.size());
        }
        const auto defaults = ContentDocument::Parse<DefaultBookData>(BundleText(id + "DefaultBookData"), id);
        for (const DefaultDataItem& item : defaults.data) {
            // Without such an item the list stays empty, and the key test stops at its size check.
            if (item.key == "subchapters") {
                book.subchapters = DataConvertExtentions::BarredStringToIntArray(item.value);
            }
        }
        EXPECT_EQ(defaults.answers.size(), static_cast<std::size_t>(book.chapters))
            << id << ": answers per chapter";
        books.push_back(book);
    }
    return books;
}

TEST(DemoContent, PlayableBooksHaveEveryKeyTheChapterLoaderAsksFor) {
    const std::vector<PlayableBook> books = PlayableBooks();
    ASSERT_GE(books.size(), 2u);
    for (const PlayableBook& book : books) {
        const std::string& B = book.id;
        // Has to be fatal, since subchapters is indexed by chapter below. Entries beyond the last
        // chapter are allowed.
        ASSERT_GE(book.subchapters.size(), static_cast<std::size_t>(book.chapters)) << B;
        // Keys needed once per book. "AudioData" has no book prefix because all books share it.
        std::vector<std::pair<std::string, ContentType>> keys = {
            {B + "MelodyData", ContentType::DataSet},          {B + "SkinData", ContentType::DataSet},
            {B + "DressDataShop", ContentType::DataSet},       {B + "HairDataShop", ContentType::DataSet},
            {B + "AccessoriesDataShop", ContentType::DataSet}, {"AudioData", ContentType::DataSet}};
        for (int c = 0; c < book.chapters; ++c) {
            const std::string j = std::to_string(c);
            // The chapter number stands before "translate" but after the other names: "Amber
            // Gate0translate", yet "Amber GateArtData0".
            keys.insert(keys.end(), {{B + j + "translate", ContentType::Text},
                                     {B + "DataTranslate" + j, ContentType::Text},
                                     {B + "ArtData" + j, ContentType::DataSet},
                                     {B + "BackgroundData" + j, ContentType::DataSet},
                                     {B + "DressData" + j, ContentType::DataSet},
                                     {B + "HairData" + j, ContentType::DataSet},
                                     {B + "AccessoriesData" + j, ContentType::DataSet},
                                     {B + "NpcData" + j, ContentType::DataSet},
                                     {B + "NpcCustomizedData" + j, ContentType::DataSet},
                                     {B + "Trigger" + j, ContentType::DataSet},
                                     {B + "InventoryData" + j, ContentType::DataSet}});
            EXPECT_GE(book.subchapters[c], 2) << B << " chapter " << c;
            // With two subchapters, chapter 0 of Amber Gate asks for "Amber Gate0Rus0" and "Amber
            // Gate0Rus1".
            for (int i = 0; i < book.subchapters[c]; ++i) {
                keys.emplace_back(B + j + "Rus" + std::to_string(i), ContentType::DialogGraph);
            }
        }
        for (const auto& [key, type] : keys) {
            const platform::ContentEntry* entry = Catalogue().Find(key);
            // Fatal, because the next line reads through the entry; the first missing key
            // therefore ends the test, while a wrong type does not.
            ASSERT_NE(entry, nullptr) << "missing " << key;
            EXPECT_EQ(entry->type, type) << key;
        }
    }
}

TEST(DemoContent, EveryTextOfAPlayableBooksGraphsIsTranslated) {
    for (const PlayableBook& book : PlayableBooks()) {
        // Declared outside the chapter loop, so lines add up: chapter 2 also finds what the tables
        // of chapters 0 and 1 translate. As emplace keeps what is there, the earliest line for a
        // text wins.
        std::map<std::string, TranslateLine> byText;
        for (int c = 0; c < book.chapters; ++c) {
            const std::string j = std::to_string(c);
            for (const TranslateLine& line : ContentDocument::Parse<std::vector<TranslateLine>>(
                     BundleText(book.id + "DataTranslate" + j), j)) {
                byText.emplace(line.keyText, line);
            }
            const auto chapter =
                ContentDocument::Parse<TranslateChapterClass>(BundleText(book.id + j + "translate"), j);
            // A copy for this chapter only, so its regular lines do not leak into later chapters.
            // Where both have a text, the line from the DataTranslate tables is kept.
            std::map<std::string, TranslateLine> regular = byText;
            for (const TranslateLine& line : chapter.regularText) {
                regular.emplace(line.keyText, line);
            }
            auto expectTranslated = [&](const TranslateLine* line, const std::string& text,
                                        const std::string& where) {
                // A fatal assertion leaves only this lambda, so the loops carry on with the next
                // text after a missing translation.
                ASSERT_NE(line, nullptr) << where << ": no translation of \"" << text << "\"";
                // Matters for lines found by node index: it catches an index whose line belongs to
                // another text.
                EXPECT_EQ(line->keyText, text) << where;
                EXPECT_FALSE(line->englishText.empty() || line->spanishText.empty()) << where << ": " << text;
            };
            // The pointer leads into regular and is good only while this chapter is being checked.
            auto byOwnText = [&](const std::string& text) {
                auto found = regular.find(text);
                return found == regular.end() ? nullptr : &found->second;
            };
            for (int i = 0; i < book.subchapters[c]; ++i) {
                const std::string key = book.id + j + "Rus" + std::to_string(i);
                const nlohmann::json graph = nlohmann::json::parse(BundleText(key));
                ASSERT_EQ(graph.at("formatVersion"), 1) << key;
                for (const nlohmann::json& node : graph.at("nodes")) {
                    const std::string where = key + " node " + node.at("index").dump();
                    const nlohmann::json& fields = node.at("fields");
                    const std::string type = node.at("type");
                    for (const char* member : {"headerLine", "subLine", "headerText", "altName"}) {
                        // Presence is tested first because operator[] on a const JSON object must
                        // not be used with a key that is absent.
                        if (fields.contains(member) && !fields[member].get<std::string>().empty()) {
                            expectTranslated(byOwnText(fields[member]), fields[member], where);
                        }
                    }
                    // A node without answers is read as having an empty list, but an answer
                    // without "Text" throws.
                    for (const nlohmann::json& answer : fields.value("Answers", nlohmann::json::array())) {
                        expectTranslated(byOwnText(answer.at("Text")), answer.at("Text"), where);
                    }
                    if (!fields.contains("dialogLine") || fields["dialogLine"].get<std::string>().empty()) {
                        continue;
                    }
                    // Dialogue is looked up in two ways: this node type finds its line by the text
                    // itself, the others by the node's index in the chapter's translateLines.
                    if (type == "A_GTextOnBGNode") {
                        expectTranslated(byOwnText(fields["dialogLine"]), fields["dialogLine"], where);
                    } else {
                        auto line = chapter.translateLines.find(node.at("index").get<int>());
                        expectTranslated(line == chapter.translateLines.end() ? nullptr : &line->second,
                                         fields["dialogLine"], where);
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace varmo
