/*
 * Runs an open chapter from static content that is filled before Start. Start marks the owned
 * items, restores the saved look, sounds and play time, and then enters the saved node through
 * NodeWalker. From there taps and back presses go out as InputClicked events, and the end of a
 * sub-chapter comes back as an event that enters the next graph. Failures end in AbandonChapter,
 * which acts once and loads the home scene. OnDestroy stores the play time, drops the subscription
 * and empties the static content, in that order.
 */
#include "game/story/NodeParser.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/extensions/FormatError.h"
#include "game/extensions/TranslationContext.h"
#include "game/stage/AudioSorceManager.h"
#include "game/stage/BackgroundHandler.h"
#include "game/stage/CameraController.h"
#include "game/stage/PlayerController.h"
#include "game/story/NodeWalker.h"
#include "game/story/inventory/InventoryViewUI.h"
#include "game/story/nodes/BaseNode.h"
#include "game/story/nodes/SeamNodes.h"

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

namespace varmo {
namespace {

// The same interval in two units: Update compares seconds with the first and adds the second to
// the reported minutes, so they have to change together.
constexpr float readingEventSeconds = 300.0f;
constexpr float readingEventMinutes = 5.0f;

// A barred list of the book's user record. A damaged one ("1|x") reads as empty, logged: the chapter still
// opens, with nothing of that list owned, and the record itself is left as it is.
std::vector<int> ReadBookList(const std::string& key) {
    NetworkManager& network = *NetworkManager::NM();
    const std::string fullKey = network.GetBookName() + key;
    std::vector<int> values;
    try {
        network.GetDatabaseEntry(fullKey, values);
    } catch (const FormatError& error) {
        engine::Log::Error("varmo - the user record's " + fullKey +
                           " is not a list, read as empty: " + std::string(error.what()));
        // Drops whatever was written before the exception, so a damaged list never counts in part.
        values.clear();
    }
    return values;
}

// Marks entry i bought when element i of the book's owned-items list is 1; a list shorter than the items
// leaves the rest unbought.
template <class Entry> void MarkOwned(std::vector<Entry>& entries, const std::string& key) {
    engine::Log::Info("LoadItemTypeData" + key);
    const std::vector<int> owned = ReadBookList(key);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Both outcomes are written, so an earlier mark does not survive. With three entries and
        // the list {1, 0}, the first is bought and the other two are not.
        entries[i].isBought = i < owned.size() && owned[i] == 1;
    }
}

// The items of event entry i are bought by the bits of element i, written to the entry's item count.
template <class Entry, class Items>
void MarkOwnedEvents(std::vector<Entry>& entries, const std::string& key, Items Entry::*items) {
    const std::vector<int> owned = ReadBookList(key);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto& list = entries[i].*items;
        // An event missing from the list counts as 0. Character j of the returned text, counted
        // from the left, belongs to item j: "101" marks items 0 and 2.
        const std::string bits = DataConvertExtentions::IntToBinaryString(
            i < owned.size() ? owned[i] : 0, static_cast<int>(list.size()));
        for (std::size_t j = 0; j < list.size(); ++j) {
            list[j].isBought = j < bits.size() && bits[j] == '1';
        }
    }
}

// The first node with the saved number in the chapter's graphs, with its graph's position.
std::pair<BaseNode*, int> FindSavedNode(int saved) {
    const auto& graphs = NodeParser::content.subChapters;
    for (std::size_t position = 0; position < graphs.size(); ++position) {
        if (BaseNode* node = graphs[position]->FindByIndex(saved)) {
            return {node, static_cast<int>(position)};
        }
    }
    return {nullptr, 0};
}

} // namespace

engine::Event<std::string> NodeParser::InputClicked;
ParseEntry NodeParser::sceneData;
NodeParser::ChapterContent NodeParser::content;
std::vector<AudioEnum> NodeParser::audioBackgroundsList;
std::vector<AudioEnum> NodeParser::audioEffectsList;
double NodeParser::secondsInGame = 0.0;
bool NodeParser::playTimeCounting = false;
bool NodeParser::leaving = false;
bool NodeParser::eventDresses = false;
int NodeParser::customizationId = -1;
bool NodeParser::customizationAllowedText = true;
bool NodeParser::customizationAllowedAnimation = true;
int NodeParser::kall = 0;

NodeParser::NodeParser(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)) {}

NodeParser::~NodeParser() = default;

std::shared_ptr<engine::Sprite> NodeParser::FindSprite(std::string_view key) {
    // An empty key means that no picture is wanted, so it returns null without the error logged
    // for an unknown key.
    if (key.empty()) {
        return nullptr;
    }
    auto found = content.sprites.find(std::string(key));
    if (found == content.sprites.end()) {
        engine::Log::Error("varmo - the open chapter has no picture " + std::string(key));
        return nullptr;
    }
    return found->second;
}

std::shared_ptr<const engine::AudioClip> NodeParser::FindClip(std::string_view key) {
    // An empty key has no special case here, unlike in FindSprite: if the map does not hold it, it
    // is logged as missing.
    auto found = content.clips.find(std::string(key));
    if (found == content.clips.end()) {
        engine::Log::Error("varmo - the open chapter has no sound " + std::string(key));
        return nullptr;
    }
    return found->second;
}

// Leaves the static content empty and ready for another chapter. NodeWalker is reset first, while
// the nodes still exist.
void NodeParser::ClearContent() {
    NodeWalker::Reset();
    leaving = false;
    // Every node lets go of what it waits for before any content goes, so no handler of this chapter runs.
    for (const auto& graph : content.subChapters) {
        for (std::size_t position = 0; position < graph->Size(); ++position) {
            graph->NodeAt(position).DisableActions();
        }
    }
    // The swap makes content empty before any handle is released. The old lists, graphs and
    // pictures stay alive in the local until the function returns.
    ChapterContent released = std::exchange(content, ChapterContent());
    for (platform::ContentHandle& handle : released.handles) {
        handle.Release();
    }
    TranslationContext::ClearChapterTranslation();
}

// The steps depend on their order: ownership is marked on lists that are already filled, and the
// scene state is set before the first node is entered. An exception from any of them abandons the
// chapter instead of leaving the scene half prepared.
void NodeParser::Start() {
    leaving = false;
    try {
        LoadAppearanceItems();
        LoadChapter();
        PlayChapter();
        if (NetworkManager* network = NetworkManager::NM()) {
            network->LoadAd(AdvertisementType::Banner);
        }
    } catch (const std::exception& error) {
        AbandonChapter(std::string("the chapter could not open: ") + error.what());
    }
}

void NodeParser::LoadAppearanceItems() {
    MarkOwned(content.dressData, "dresses");
    MarkOwned(content.accessoryData, "accessories");
    MarkOwned(content.hairData, "hairs");
    MarkOwned(content.dressDataShop, "dressesShop");
    MarkOwned(content.accessoryDataShop, "accessoriesShop");
    MarkOwned(content.hairDataShop, "hairsShop");
    // Event entries hold lists of items, so each passes the member that holds its list and gets
    // its marks from bits.
    MarkOwnedEvents(content.eventDressData, "eDPaid", &EventDressEntry::dresses);
    MarkOwnedEvents(content.eventHairData, "eHPaid", &EventHairstyleEntry::hairs);
    MarkOwnedEvents(content.eventAccessoryData, "eAPaid", &EventAccessoryEntry::accessories);
}

void NodeParser::LoadChapter() {
    // Copied first, since the audio, player and camera used below are all taken from sceneData.
    sceneData = _fields.parseEntry;
    sceneData.ResetPlayerName();
    audioBackgroundsList = content.audioData.audioBackgroundsList;
    audioEffectsList = content.audioData.audiosEffectsList;
    eventDresses = false;
    customizationAllowedText = true;
    customizationAllowedAnimation = true;

    platform::SettingsStore& store = PlayerPrefsHandler::Store();
    BackgroundHandler::TakeOverLegacyRecord();
    if (AudioSorceManager* audio = sceneData.audioSorceManager.Get()) {
        // For these settings -1 stands for nothing stored, so 0 remains a valid id and is played.
        if (const int melody = store.GetInt(PlayerPrefsHandler::CURRENT_MELODY_SOUND_INT(), -1); melody != -1) {
            audio->PlaySoundMelody(melody);
        }
        if (const int back = store.GetInt(PlayerPrefsHandler::CURRENT_BACKGROUND_SOUND_INT(), -1); back != -1) {
            audio->PlaySoundBack(back);
        }
    }
    if (const int costume = store.GetInt(PlayerPrefsHandler::CURRENT_COSTUMIZATION_ID_INT(), -1); costume != -1) {
        customizationId = costume;
    }

    PlayerController* player = sceneData.player.Get();
    if (player) {
        const int eventDress = store.GetInt(PlayerPrefsHandler::CURRENT_EVENT_DRESS_ID_INT(), -1);
        // A stored event dress is put on; otherwise the category falls back to the player's own
        // items. Hair follows the same rule.
        if (eventDress != -1) {
            player->SetToEventItems(CategoryType::EventDress, eventDress);
        } else {
            player->SetToPlayerItems(CategoryType::EventDress);
        }
        const int eventHair = store.GetInt(PlayerPrefsHandler::CURRENT_EVENT_HAIR_ID_INT(), -1);
        if (eventHair != -1) {
            player->SetToEventItems(CategoryType::EventHair, eventHair);
        } else {
            player->SetToPlayerItems(CategoryType::EventHair);
        }
    }
    if (CameraController* camera = sceneData.camera.Get()) {
        camera->LoadBackground(2.0f);
    }
    if (player) {
        player->SetServerSprites();
    }

    // Extra accessories chosen in event customizations: applied once, then the setting is gone.
    const std::vector<int> chosen = ReadBookList("eventAccessories");
    const std::string extraKey = PlayerPrefsHandler::CURRENT_EVENT_ACCESSORY_ID_INT();
    std::vector<int> eventIds;
    try {
        eventIds = DataConvertExtentions::BarredStringToIntArray(store.GetString(extraKey));
    } catch (const FormatError& error) {
        engine::Log::Error("varmo - the stored extra accessories are not a list: " + std::string(error.what()));
    }
    // Deleted even when the text could not be parsed, so a damaged value is logged once and not
    // met again at the next start. In that case eventIds is still empty and the loop does nothing.
    store.DeleteKey(extraKey);
    for (int eventId : eventIds) {
        const auto& events = content.eventAccessoryData;
        // An event id indexes two lists, and the element of chosen then indexes the event's
        // accessories. With chosen {0, 3, 1}, event 2 puts on its accessory 1. The size checks
        // have to come before chosen[eventId] is read, and the sign checks before the casts. A bad
        // id is skipped and the rest still apply.
        if (eventId < 0 || static_cast<std::size_t>(eventId) >= events.size() ||
            static_cast<std::size_t>(eventId) >= chosen.size() || chosen[eventId] < 0 ||
            static_cast<std::size_t>(chosen[eventId]) >= events[eventId].accessories.size()) {
            engine::Log::Error("varmo - no event accessory " + std::to_string(eventId) + " to put on");
            continue;
        }
        if (player) {
            player->SetAdditionalAccessories(events[eventId].accessories[chosen[eventId]], eventId);
        }
    }

    // A negative stored value is raised to 0.
    secondsInGame = std::max(store.GetInt(PlayerPrefsHandler::SECONDS_IN_GAME_INT(), 0), 0);
    playTimeCounting = true;
    // Starts the tap pause at the resumed time. With 120 seconds stored and a pause of 0.3, the
    // first tap counts only after 120.3.
    _pauseTimer = secondsInGame;
    if (InventoryViewUI* inventory = _fields.inventoryViewUI.Get()) {
        inventory->SetInternalData();
    }
}

void NodeParser::PlayChapter() {
    // Subscribed before the first node is entered, so a sub-chapter end raised during that entry
    // is not missed.
    _subchapterEnd = I_DEndSubChapterNode::OnSubchapterEnd.SubscribeScoped([this] { PlayNextSubChapter(); });
    // Without a stored number the chapter begins at node 0, the same node the fallback below uses.
    const int saved = PlayerPrefsHandler::Store().GetInt(PlayerPrefsHandler::CURRENT_NODE_INT(), 0);
    auto [node, graph] = FindSavedNode(saved);
    if (!node && saved != 0) {
        // A resume point that no graph holds (the content changed): the chapter starts over.
        engine::Log::Error("varmo - no node " + std::to_string(saved) + " in the chapter; starting at node 0");
        std::tie(node, graph) = FindSavedNode(0);
    }
    if (!node) {
        AbandonChapter("the chapter has no start node");
        return;
    }
    // Set before entering, because PlayNextSubChapter counts on from this position.
    _currentSubchapter = graph;
    NodeWalker::Enter(*node);
}

void NodeParser::PlayNextSubChapter() {
    const auto& graphs = content.subChapters;
    const int next = _currentSubchapter + 1;
    // The range is tested before indexing. Having no next graph and having one without a start
    // node both give null, and both abandon the chapter.
    BaseNode* start = static_cast<std::size_t>(next) < graphs.size()
                          ? graphs[next]->FindFirstOfType("I_CStartSubChapterNode")
                          : nullptr;
    if (!start) {
        AbandonChapter("sub-chapter " + std::to_string(_currentSubchapter) + " ends and no next graph starts");
        return;
    }
    _currentSubchapter = next;
    NodeWalker::Enter(*start);
}

void NodeParser::InputHandler() {
    // The pause is measured in counted play time, not clock time. With the last accepted tap at
    // 12.0 and a pause of 0.3, a tap at 12.2 is dropped and does not restart the pause; one at
    // 12.4 is accepted.
    if (!(_fields.clickPause < secondsInGame - _pauseTimer)) {
        return;
    }
    _pauseTimer = secondsInGame;
    if (engine::Text* oldIndex = _fields.oldIndex.Get(); oldIndex && _fields.newIndex) {
        std::string text = _fields.newIndex->text();
        // Works on a copy: "Index 7" appears as "Prev 7" in the old label while the new label
        // keeps its text. This happens before the event is raised, so the text is the one shown
        // before any handler reacts to the tap.
        DataConvertExtentions::ReplaceAll(text, "Index", "Prev");
        oldIndex->SetText(std::move(text));
    }
    InputClicked.Raise("exit");
}

// Back presses skip the tap pause and leave its timer alone.
void NodeParser::GoBackClick() { InputClicked.Raise("entry"); }

// Static, so code without the driver at hand can call it. The chapter's content is not emptied
// here; it stays in place until OnDestroy, so a caller still running can finish.
void NodeParser::AbandonChapter(std::string_view reason) {
    // The first failure is the one worth reading; whatever else fails on the way out adds nothing.
    if (std::exchange(leaving, true)) {
        return;
    }
    engine::Log::Error("varmo - the chapter cannot go on: " + std::string(reason));
    if (NetworkManager* network = NetworkManager::NM()) {
        network->SpawnNotification(NotificationType::SomethingWentWrong);
    }
    engine::SceneManager::LoadScene(std::string(NetworkManager::HomescreenScene));
}

// The flag has to go down as well as the key: SaveSecondsInGame does nothing while it is false, so
// the save in OnDestroy does not bring the deleted setting back.
void NodeParser::EndPlayTime() {
    playTimeCounting = false;
    secondsInGame = 0.0;
    PlayerPrefsHandler::Store().DeleteKey(PlayerPrefsHandler::SECONDS_IN_GAME_INT());
}

void NodeParser::Update() {
    const float delta = static_cast<float>(engine::Time::DeltaTime());
    if (playTimeCounting) {
        secondsInGame += engine::Time::DeltaTime();
    }
    _analyticTimer += delta;
    // The reading timer runs whether or not play time is being counted. It restarts from 0,
    // dropping any excess over the interval, and each event carries the running total: 5, then 10,
    // then 15 minutes.
    if (_analyticTimer > readingEventSeconds) {
        _analyticTimer = 0.0f;
        _analyticCounter += readingEventMinutes;
        std::string node = _fields.newIndex ? _fields.newIndex->text() : std::string();
        DataConvertExtentions::ReplaceAll(node, "Prev", "");
        NetworkManager::NM()->SendAnalyticEvent(
            AnalyticEventType::ChapterReading,
            {NetworkManager::NM()->GetBookName(), node, std::to_string(static_cast<int>(_analyticCounter))});
    }
}

void NodeParser::SaveSecondsInGame() {
    if (!playTimeCounting) {
        return;
    }
    // Capped at the largest int, because converting a bigger value would be undefined. The cast
    // drops the fraction, so 125.9 is stored as 125.
    const double whole = std::min(secondsInGame, static_cast<double>(std::numeric_limits<int>::max()));
    PlayerPrefsHandler::Store().SetInt(PlayerPrefsHandler::SECONDS_IN_GAME_INT(), static_cast<int>(whole));
    PlayerPrefsHandler::Store().Save();
}

// Saves on pausing and on resuming alike, since the flag is ignored; the focus handler does the
// same.
void NodeParser::OnApplicationPause(bool /*paused*/) { SaveSecondsInGame(); }

void NodeParser::OnApplicationFocus(bool /*focused*/) { SaveSecondsInGame(); }

void NodeParser::OnApplicationQuit() {
    SaveSecondsInGame();
    // The next start goes straight back to this chapter.
    if (NetworkManager* network = NetworkManager::NM()) {
        PlayerPrefsHandler::Store().SetInt(PlayerPrefsHandler::BOOK_QUIT_ID_INT, network->GetBookIndex());
    }
}

void NodeParser::OnDestroy() {
    SaveSecondsInGame();
    // The handler captures this object, so it is dropped before the nodes are disabled and
    // destroyed.
    _subchapterEnd.Reset();
    ClearContent();
}

} // namespace varmo
