/*
 * Works out which pictures a chapter needs, in two passes. NamedByNodes asks the graph nodes which
 * backgrounds and arts they use and returns their ids; the caller may add further ids before
 * passing them to Keys. Keys then walks the content lists and turns entries and ids into sprite
 * keys. A KeyList does the collecting, so repeats and empty keys are dropped in one place
 * whichever list they come from.
 */
#include "game/story/loading/ChapterSprites.h"

#include "game/model/Book.h"
#include "game/story/StoryArt.h"
#include "game/story/nodes/BaseNode.h"

#include <cstddef>
#include <unordered_set>

namespace varmo {
namespace {

// Ordered collection of distinct keys. The overloads for entry types break an entry down into its
// strings, and all of them end in the single-string Add, the one place where a key is tested and
// stored.
class KeyList {
public:
    void Add(const std::string& key) {
        if (!key.empty() && _seen.insert(key).second) {
            keys.push_back(key);
        }
    }
    void Add(const std::vector<std::string>& list) {
        for (const std::string& key : list) {
            Add(key);
        }
    }
    void Add(const SkinEntry& skin) {
        Add(skin.sprite);
        for (const Emotion& emotion : skin.emotions) {
            Add(emotion.sprite);
        }
    }
    void Add(const DressEntry& dress) { Add(dress.sprite); }
    void Add(const AccessoryEntry& accessory) {
        Add(accessory.sprite);
        Add(accessory.shopSprite);
    }
    // A hairstyle has no picture of its own here: each colour variant brings a front and a back
    // sprite, so three colours give up to six keys.
    void Add(const HairstyleEntry& hair) {
        for (const HairColorVariant& colour : hair.hairColors) {
            Add(colour.sprite);
            Add(colour.backSprite);
        }
    }
    void Add(const NpcEntry& npc) {
        for (const NpcVariant& variant : npc.variants) {
            Add(variant.skin);
            AddAll(variant.hairs);
        }
        AddAll(npc.accessories);
        AddAll(npc.dresses);
        AddAll(npc.customHairs);
        Add(npc.npcStat.npcIcon);
        Add(npc.npcStat.npcInfoSprite);
    }
    // Overload resolution picks the Add for the entry type, so a new kind of list needs only an
    // Add overload of its own.
    template <class Entry> void AddAll(const std::vector<Entry>& entries) {
        for (const Entry& entry : entries) {
            Add(entry);
        }
    }

    std::vector<std::string> keys;

private:
    std::unordered_set<std::string> _seen;
};

} // namespace

// Covers every node of every sub-chapter graph, whichever branch the reader takes, because the
// choice is not known while loading.
StagePictureIds ChapterSprites::NamedByNodes(const NodeParser::ChapterContent& content) {
    StagePictureIds ids;
    for (const auto& graph : content.subChapters) {
        for (std::size_t position = 0; position < graph->Size(); ++position) {
            graph->NodeAt(position).NameStagePictures(ids);
        }
    }
    return ids;
}

std::vector<std::string> ChapterSprites::Keys(const NodeParser::ChapterContent& content,
                                              const StagePictureIds& stage, const Book* book) {
    KeyList list;
    if (book) {
        for (const McStat& stat : book->mcStats) {
            list.Add(stat.icon);
        }
    }
    list.AddAll(content.skinData);
    list.AddAll(content.dressDataShop);
    list.AddAll(content.hairDataShop);
    list.AddAll(content.accessoryDataShop);
    list.AddAll(content.dressData);
    list.AddAll(content.hairData);
    list.AddAll(content.accessoryData);
    for (const EventDressEntry& event : content.eventDressData) {
        list.AddAll(event.dresses);
    }
    for (const EventHairstyleEntry& event : content.eventHairData) {
        list.AddAll(event.hairs);
    }
    for (const EventAccessoryEntry& event : content.eventAccessoryData) {
        list.AddAll(event.accessories);
    }
    // Ids beyond the lists are the nodes' to report when they play.
    for (const int id : stage.arts) {
        // The negative test comes first because the cast would turn -1 into a huge index. With 5
        // arts, ids 0 to 4 pass and 5 is skipped.
        if (id >= 0 && static_cast<std::size_t>(id) < content.artData.size()) {
            for (const ArtVariant& layer : content.artData[static_cast<std::size_t>(id)].artDetails) {
                list.Add(layer.sprite);
            }
        }
    }
    for (const int id : stage.backgrounds) {
        if (id >= 0 && static_cast<std::size_t>(id) < content.backgroundData.size()) {
            list.Add(content.backgroundData[static_cast<std::size_t>(id)].sprite);
        }
    }
    list.AddAll(content.npcData);
    list.AddAll(content.npcCustomizedData);
    for (const InventoryItem& item : content.inventoryData) {
        list.Add(item.sprite);
    }
    for (const KnowledgeEntryItem& knowledge : content.knowledgeData) {
        list.Add(knowledge.bigSprite);
        list.Add(knowledge.iconSprite);
    }
    for (const ItemShowItem& item : content.itemShowData) {
        list.Add(item.sprite);
    }
    for (const std::string& key : StoryArt::Keys()) {
        list.Add(key);
    }
    // The vector is a member of a local object, so a plain return would copy it; the move hands
    // over its storage.
    return std::move(list.keys);
}

} // namespace varmo
