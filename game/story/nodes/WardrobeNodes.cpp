/*
 * Steps that put a story event's item on the main character, take it off again, or mark a chapter
 * item as owned. The two event steps share EventItemNode for the accessory lookup, the setting key
 * and the rig slot, and finish inside Parse; the gift is a coroutine that awaits its record write
 * before it moves on. They reach the scene and the loaded chapter lists through the static
 * sceneData and content of NodeParser, so a change to content is seen by other users of it. A
 * failed lookup still ends in NextNode, so the story does not stop on it.
 */
#include "game/story/nodes/WardrobeNodes.h"

#include "engine/core/Log.h"
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/stage/PlayerController.h"
#include "game/stage/StageContent.h"
#include "game/story/NodeParser.h"

#include <exception>
#include <optional>
#include <vector>

namespace varmo {
namespace {

// Null, with an error logged, when the scene has no main character; the caller has to test the
// result.
PlayerController* MainCharacter(const BaseNode& node) {
    PlayerController* player = NodeParser::sceneData.player.Get();
    if (!player) {
        engine::Log::Error(node.Describe() + ": the scene has no main character to dress");
    }
    return player;
}

// The part of the user-record key that follows the book name. Dresses shares the last return with
// any value outside the enumerators.
std::string WardrobeSuffix(ItemCategoryEnum category) {
    switch (category) {
    case ItemCategoryEnum::Hair:
        return "hairs";
    case ItemCategoryEnum::Accessories:
        return "accessories";
    case ItemCategoryEnum::Dresses:
        break;
    }
    return "dresses";
}

// Give checks the index against the user record, whose list may differ in length from the loaded
// one, so the range is checked again here; a position outside it changes nothing.
template <class Entry> void MarkBought(std::vector<Entry>& entries, int position) {
    if (position >= 0 && static_cast<std::size_t>(position) < entries.size()) {
        entries[static_cast<std::size_t>(position)].isBought = true;
    }
}

} // namespace

EventItemNode::EventItemNode(const DialogGraphNode& data, const ChapterGraph& graph) : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    type = fields.Get<ItemCategoryEnum>("type");
    eventId = fields.Get<int>("eventId");
    eventName = fields.Get<std::string>("eventName");
}

// eventId is used twice: for the event's set in the chapter content and for the reader's choice in
// the record. The choice then picks within the set: with eventId 2 and a 1 stored at position 2,
// the result is accessory 1 of set 2. Both lookups run before either is tested, so faults in both
// are logged.
const AccessoryEntry* EventItemNode::ChosenEventAccessory() const {
    const std::string what = "event accessory (" + Describe() + ")";
    const EventAccessoryEntry* set =
        StageContent::At(NodeParser::content.eventAccessoryData, eventId, "set of " + what);
    const std::optional<int> choice =
        StageContent::Element(StageContent::UserList("eventAccessories"), eventId, "choice of " + what);
    return set && choice ? StageContent::At(set->accessories, *choice, what) : nullptr;
}

// Every type but Hair gets the dress setting, so the type must be known to be a hairstyle or dress
// before asking; EventSlot has the same rule.
std::string EventItemNode::WornEventKey() const {
    return type == ItemCategoryEnum::Hair ? PlayerPrefsHandler::CURRENT_EVENT_HAIR_ID_INT()
                                          : PlayerPrefsHandler::CURRENT_EVENT_DRESS_ID_INT();
}

CategoryType EventItemNode::EventSlot() const {
    return type == ItemCategoryEnum::Hair ? CategoryType::EventHair : CategoryType::EventDress;
}

void G_BSetEventItemNode::Parse() {
    BaseNode::Parse();
    PlayerController* player = MainCharacter(*this);
    switch (type) {
    case ItemCategoryEnum::Accessories:
        if (const AccessoryEntry* accessory = ChosenEventAccessory(); accessory && player) {
            player->SetAdditionalAccessories(*accessory, eventId);
        }
        break;
    case ItemCategoryEnum::Hair:
    case ItemCategoryEnum::Dresses: {
        // Tested before the setting is written, so that an event the chapter has no set for is not
        // remembered as worn.
        if (!HasEventSet()) {
            break;
        }
        // Stored even when the scene has no main character, so the choice is kept although nothing
        // can be dressed now.
        PlayerPrefsHandler::Store().SetInt(WornEventKey(), eventId);
        if (player) {
            player->SetToEventItems(EventSlot(), eventId);
        }
        break;
    }
    }
    NextNode("exit");
}

bool G_BSetEventItemNode::HasEventSet() const {
    const std::string what = "event set (" + Describe() + ")";
    if (type == ItemCategoryEnum::Hair) {
        return StageContent::At(NodeParser::content.eventHairData, eventId, what) != nullptr;
    }
    return StageContent::At(NodeParser::content.eventDressData, eventId, what) != nullptr;
}

void G_CSetPlayerItem::Parse() {
    BaseNode::Parse();
    PlayerController* player = MainCharacter(*this);
    switch (type) {
    case ItemCategoryEnum::Accessories:
        if (const AccessoryEntry* accessory = ChosenEventAccessory(); accessory && player) {
            player->RemoveAdditionalAccessories(*accessory, eventId);
        }
        break;
    case ItemCategoryEnum::Hair:
    case ItemCategoryEnum::Dresses: {
        // Going back needs no check of the event's set, because eventId plays no part for a
        // hairstyle or dress here.
        if (player) {
            player->SetToPlayerItems(EventSlot());
        }
        PlayerPrefsHandler::Store().DeleteKey(WornEventKey());
        break;
    }
    }
    NextNode("exit");
}

H_GWardrobeGiftNode::H_GWardrobeGiftNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    category = fields.Get<ItemCategoryEnum>("category");
    itemIndex = fields.Get<int>("itemIndex");
}

void H_GWardrobeGiftNode::Parse() {
    BaseNode::Parse();
    Give();
}

engine::Task<> H_GWardrobeGiftNode::Give() {
    NetworkManager& network = *NetworkManager::NM();
    dataName = network.GetBookName() + WardrobeSuffix(category);
    std::vector<int> owned;
    network.GetDatabaseEntry(dataName, owned);
    // An empty list fails this test for every index, so nothing is marked or written then.
    if (itemIndex < 0 || static_cast<std::size_t>(itemIndex) >= owned.size()) {
        engine::Log::Error(Describe() + ": item " + std::to_string(itemIndex) + " lies beyond " + dataName +
                           " of " + std::to_string(owned.size()));
    } else {
        // Marked before the write is awaited, so the item counts as owned in this chapter while
        // the write is pending and also if it fails.
        MarkLoadedEntry();
        auto write = network.ChangeDatabaseEntryByIndexAsync(dataName, 1, itemIndex);
        // A failed write is caught so that NextNode below is still reached; an exception leaving
        // the coroutine would keep the story on this node.
        try {
            co_await write;
        } catch (const std::exception& error) {
            // Reported by the user data service; the gift stays in this chapter's loaded list.
            engine::Log::Error(Describe() + ": " + error.what());
        }
    }
    NextNode("exit");
}

// Can be const because the lists belong to the static NodeParser::content and not to the node.
void H_GWardrobeGiftNode::MarkLoadedEntry() const {
    NodeParser::ChapterContent& content = NodeParser::content;
    switch (category) {
    case ItemCategoryEnum::Hair:
        MarkBought(content.hairData, itemIndex);
        return;
    case ItemCategoryEnum::Accessories:
        MarkBought(content.accessoryData, itemIndex);
        return;
    case ItemCategoryEnum::Dresses:
        MarkBought(content.dressData, itemIndex);
        return;
    }
}

} // namespace varmo
