#pragma once

#include "engine/async/Task.h"
#include "game/model/ItemCategoryEnum.h"
#include "game/stage/CategoryType.h"
#include "game/story/nodes/BaseNode.h"

#include <string>

namespace varmo {

struct AccessoryEntry;

// Steps that change what the main character wears or owns without opening the look editor. An event or
// item id outside the chapter's lists or the user record is a content fault: it is logged and the node
// moves on by "exit" without writing.

// The fields of a step about one story event's item.
class EventItemNode : public BaseNode {
public:
    EventItemNode(const DialogGraphNode& data, const ChapterGraph& graph);

    ItemCategoryEnum type = ItemCategoryEnum::Dresses;
    int eventId = 0;
    std::string eventName; // the author's label

protected:
    // The accessory the reader chose in the event's accessory set ("eventAccessories" of the user record);
    // null, logged, when the event or the choice is not in the lists.
    const AccessoryEntry* ChosenEventAccessory() const;
    // For a hairstyle or dress step: the stored setting naming the event worn, and the rig's slot.
    std::string WornEventKey() const;
    CategoryType EventSlot() const;
};

// Puts the main character into the event's item: the chosen accessory as an extra layer, or the event's
// hairstyle or dress, remembered in the stored settings so a resumed chapter wears it again.
class G_BSetEventItemNode : public EventItemNode {
public:
    using EventItemNode::EventItemNode;
    void Parse() override;

private:
    // Whether the chapter has the event's set of the category.
    bool HasEventSet() const;
};

// Takes the event's item off again: the extra accessory, or back to the reader's own hairstyle or dress.
class G_CSetPlayerItem : public EventItemNode {
public:
    using EventItemNode::EventItemNode;
    void Parse() override;
};

// Gives the reader one chapter look item for free: marks it owned in the user record and in the loaded
// chapter list, so the look editor of this chapter offers it as owned too.
class H_GWardrobeGiftNode : public BaseNode {
public:
    H_GWardrobeGiftNode(const DialogGraphNode& data, const ChapterGraph& graph);
    void Parse() override;

    ItemCategoryEnum category = ItemCategoryEnum::Dresses;
    int itemIndex = 0;
    // The user-record key written, set when the node runs.
    std::string dataName;

private:
    engine::Task<> Give();
    void MarkLoadedEntry() const;
};

} // namespace varmo
