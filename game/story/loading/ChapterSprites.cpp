#include "game/story/loading/ChapterSprites.h"

#include "game/model/Book.h"
#include "game/story/StoryArt.h"

#include <unordered_set>

namespace varmo {
namespace {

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

std::vector<std::string> ChapterSprites::Keys(const NodeParser::ChapterContent& content, const Book* book) {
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
    for (const ArtEntry& art : content.artData) {
        for (const ArtVariant& layer : art.artDetails) {
            list.Add(layer.sprite);
        }
    }
    for (const BackgroundEntry& background : content.backgroundData) {
        list.Add(background.sprite);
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
    return std::move(list.keys);
}

} // namespace varmo
