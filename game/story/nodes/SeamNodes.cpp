/*
 * Runs the steps at the edges of a chapter and its sub-chapters, plus the nodes that do nothing
 * but pass on. The start node counts the chapter and leaves by "exit"; a sub-chapter's end raises
 * an event instead of choosing a port; the chapter's end clears stored state, raises the chapter
 * counter and loads the home scene. Progress is split between two stores: device settings behind
 * PlayerPrefsHandler and database entries behind NetworkManager. Failures of the awaited network
 * calls are logged and do not stop the reader.
 */
#include "game/story/nodes/SeamNodes.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/story/NodeParser.h"
#include "game/story/nodes/ValidationReport.h"

#include <algorithm>
#include <string>

namespace varmo {
namespace {

void TurnTapsOn() {
    if (engine::Image* zone = NodeParser::sceneData.inputZone.Get()) {
        zone->SetRaycastTarget(true);
    }
}

// Adds the book to the stored list of books read, once.
void RecordBookRead(int bookIndex) {
    platform::SettingsStore& store = PlayerPrefsHandler::Store();
    const std::string stored = store.GetString(PlayerPrefsHandler::STATISTICS_BOOKS_READ_STR);
    // The first book is stored as its bare number, book 3 as "3", without going through the list
    // conversion.
    if (stored.empty()) {
        store.SetString(PlayerPrefsHandler::STATISTICS_BOOKS_READ_STR, std::to_string(bookIndex));
        return;
    }
    std::vector<int> books = DataConvertExtentions::BarredStringToIntArray(stored);
    // With books 2 and 7 stored, book 7 writes nothing and book 4 is appended, so replaying a book
    // does not add it twice.
    if (std::find(books.begin(), books.end(), bookIndex) == books.end()) {
        books.push_back(bookIndex);
        store.SetString(PlayerPrefsHandler::STATISTICS_BOOKS_READ_STR,
                        DataConvertExtentions::IntArrayToBarredString(books));
    }
}

} // namespace

engine::Event<> I_DEndSubChapterNode::OnSubchapterEnd;

void I_AStartNode::Parse() {
    BaseNode::Parse();
    TurnTapsOn();
    StartChapter();
}

engine::Task<> I_AStartNode::StartChapter() {
    NetworkManager& network = *NetworkManager::NM();
    auto unlock = network.UnlockAchievementState("FirstChapter");
    try {
        co_await unlock;
    } catch (const std::exception& error) {
        // The achievement can be reached again later; the chapter must start now.
        engine::Log::Error(Describe() + ": the first-chapter achievement failed: " + error.what());
    }
    // Kept apart from the try above, so that a failed achievement does not cost the figures.
    try {
        CountChapterStart(network);
    } catch (const std::exception& error) {
        // Figures only: a damaged one is lost for this chapter, and the chapter still starts.
        engine::Log::Error(Describe() + ": the chapter's start was not counted: " + error.what());
    }
    NextNode("exit");
}

// The steps are not undone together: if a later one throws, the earlier ones stand, so the start
// event may have gone out although the list of books was not updated.
void I_AStartNode::CountChapterStart(NetworkManager& network) {
    const std::string bookName = network.GetBookName();

    int chapter = 0;
    network.GetDatabaseEntry(bookName + "chapter", chapter);
    network.SendAnalyticEvent(AnalyticEventType::ChapterStart, {bookName, std::to_string(chapter)});

    platform::SettingsStore& store = PlayerPrefsHandler::Store();
    const std::string lastChapterKey = PlayerPrefsHandler::CURRENT_STATISTICS_LAST_CHAPTER_INT();
    // Keeps the furthest chapter reached: with 5 stored, starting chapter 3 again leaves 5.
    store.SetInt(lastChapterKey, std::max(store.GetInt(lastChapterKey, 0), chapter));
    // Grows on each pass through the start node, replays included, unlike the list of books below.
    PlayerPrefsHandler::AddToPrefs(PlayerPrefsHandler::STATISTICS_CHAPTERS_READ_INT, 1);
    RecordBookRead(network.GetBookIndex());
}

void I_AStartNode::Validate(ValidationReport& report) const {
    // Index 0 is the chapter's entry point, so a start node anywhere else is reported.
    if (index != 0) {
        report.Error(*this, "Wrong index in start node");
    }
}

void I_CStartSubChapterNode::Parse() {
    BaseNode::Parse();
    TurnTapsOn();
    NextNode("exit");
}

// Chooses no port: the listeners of the event take over. BaseNode::Parse is not called, unlike in
// the nodes that serve as resume points.
void I_DEndSubChapterNode::Parse() { OnSubchapterEnd.Raise(); }

void I_BEndNode::Parse() { EndChapter(); }

engine::Task<> I_BEndNode::EndChapter() {
    platform::SettingsStore& store = PlayerPrefsHandler::Store();
    NodeParser::EndPlayTime();
    // Written as -1, which is no list position; a deleted key would read as whatever default the
    // caller passes, and 0 would name a sound.
    store.SetInt(PlayerPrefsHandler::CURRENT_BACKGROUND_SOUND_INT(), -1);
    store.SetInt(PlayerPrefsHandler::CURRENT_MELODY_SOUND_INT(), -1);
    // Cleared before the network write is awaited, so the chapter's state is gone even when that
    // write fails.
    for (const std::string& key : {
             PlayerPrefsHandler::CURRENT_NODE_INT(),
             PlayerPrefsHandler::CURRENT_EVENT_DRESS_ID_INT(),
             PlayerPrefsHandler::CURRENT_EVENT_HAIR_ID_INT(),
             PlayerPrefsHandler::CURRENT_COSTUMIZATION_ID_INT(),
             PlayerPrefsHandler::CURRENT_BACKGROUND_INT(),
             PlayerPrefsHandler::CURRENT_BACKGROUND_X_POSITION_INT(),
             PlayerPrefsHandler::CURRENT_BACKGROUND_Y_POSITION_INT(),
             PlayerPrefsHandler::CURRENT_BACKGROUND_SCALE_INT(),
             PlayerPrefsHandler::CURRENT_BACKGROUND_SERIALIZED_STR(),
             PlayerPrefsHandler::MC_STATS_IN_GAME_STR(),
             PlayerPrefsHandler::NPC_STATS_IN_GAME_STR(),
             PlayerPrefsHandler::CNPC_STATS_IN_GAME_STR(),
             PlayerPrefsHandler::CASHBACK_IN_GAME_INT(),
             PlayerPrefsHandler::CHAPTER_LAMP_CREDITED_INT(),
         }) {
        store.DeleteKey(key);
    }

    NetworkManager& network = *NetworkManager::NM();
    const std::string chapterKey = network.GetBookName() + "chapter";
    int chapter = 0;
    network.GetDatabaseEntry(chapterKey, chapter);
    // A stored chapter 4 is written back as 5.
    auto write = network.SetDatabaseEntryAsync(chapterKey, chapter + 1);
    try {
        co_await write;
    } catch (const std::exception& error) {
        // The chapter is over either way: the reader goes home and the counter can be set right later.
        engine::Log::Error(Describe() + ": " + error.what());
    }
    // Reached only after the write has succeeded or failed, so the scene is not torn down while it
    // is pending.
    engine::SceneManager::LoadScene(std::string(NetworkManager::HomescreenScene));
}

void H_ASafeNode::Parse() {
    BaseNode::Parse();
    NextNode("exit");
}

void H_HEmptyNode::Parse() {
    BaseNode::Parse();
    NextNode("exit");
}

} // namespace varmo
