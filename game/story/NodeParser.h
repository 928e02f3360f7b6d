#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/datasets/AudioData.h"
#include "game/model/AccessoryEntry.h"
#include "game/model/ArtEntry.h"
#include "game/model/AudioEntry.h"
#include "game/model/AudioEnum.h"
#include "game/model/BackgroundEntry.h"
#include "game/model/DressEntry.h"
#include "game/model/EventAccessoryEntry.h"
#include "game/model/EventDressEntry.h"
#include "game/model/EventHairstyleEntry.h"
#include "game/model/HairstyleEntry.h"
#include "game/model/InventoryItem.h"
#include "game/model/ItemShowItem.h"
#include "game/model/KnowledgeEntryItem.h"
#include "game/model/NpcEntry.h"
#include "game/model/SkinEntry.h"
#include "game/model/TriggerEntry.h"
#include "game/story/ChapterGraph.h"
#include "game/story/ParseEntry.h"
#include "platform/content/ContentHandle.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class AudioClip;
class Sprite;
class Text;
} // namespace engine

namespace varmo {

class InventoryViewUI;

// The "Story" scene's driver and the chapter state hub.
//
// As the driver it prepares the scene (owned look items, sounds, background, play time), enters the node at
// which the chapter resumes, forwards taps and back presses to the waiting node, chains the sub-chapter
// graphs, counts reading time and cleans up when the scene goes.
//
// As the hub its static members hold, while a chapter is open, the scene references and every content list
// of the chapter. The chapter loader fills them before "Story" opens (into a staging copy that it commits
// only when the whole load succeeded); the clean-up empties them. Content ids used by nodes and rigs are
// positions in these lists, which join the sets of chapters 0 to the current one in chapter order.
class NodeParser : public engine::Behaviour {
public:
    // The content lists of one open chapter, as the loader hands them over.
    struct ChapterContent {
        AudioData audioData;
        std::vector<AudioEntry> melodyData;
        std::vector<SkinEntry> skinData;
        std::vector<DressEntry> dressDataShop;
        std::vector<HairstyleEntry> hairDataShop;
        std::vector<AccessoryEntry> accessoryDataShop;
        std::vector<DressEntry> dressData;
        std::vector<HairstyleEntry> hairData;
        std::vector<AccessoryEntry> accessoryData;
        std::vector<EventDressEntry> eventDressData;
        std::vector<EventHairstyleEntry> eventHairData;
        std::vector<EventAccessoryEntry> eventAccessoryData;
        std::vector<ArtEntry> artData;
        std::vector<BackgroundEntry> backgroundData;
        std::vector<NpcEntry> npcData;
        std::vector<NpcEntry> npcCustomizedData;
        std::vector<TriggerEntry> triggerData;
        std::vector<InventoryItem> inventoryData;
        std::vector<KnowledgeEntryItem> knowledgeData;
        std::vector<ItemShowItem> itemShowData;
        // The current chapter's sub-chapter graphs in order, with their node objects.
        std::vector<std::unique_ptr<ChapterGraph>> subChapters;
        // Every picture the lists above name, decoded once by the loader, by content key.
        std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> sprites;
        // Every sound clip the sound lists name, loaded by the loader, by content key.
        std::unordered_map<std::string, std::shared_ptr<const engine::AudioClip>> clips;
        // Every load the loader started; released by the clean-up.
        std::vector<platform::ContentHandle> handles;
    };

    // What the scene builder sets, as an editor would.
    struct Fields {
        // The least play time in seconds between two accepted taps.
        float clickPause = 0.3f;
        engine::Ref<engine::Text> oldIndex;
        engine::Ref<engine::Text> newIndex;
        ParseEntry parseEntry;
        // The chapter's inventory screen; its tabs are decided when the chapter loads.
        engine::Ref<InventoryViewUI> inventoryViewUI;
    };

    // Raised with "exit" by an accepted tap and with "entry" by the back control.
    static engine::Event<std::string> InputClicked;

    static ParseEntry sceneData;
    static ChapterContent content;
    static std::vector<AudioEnum> audioBackgroundsList;
    static std::vector<AudioEnum> audioEffectsList;
    static float secondsInGame;
    static bool eventDresses;
    static int customizationId;
    static bool customizationAllowedText;
    static bool customizationAllowedAnimation;
    static int kall;

    NodeParser(engine::GameObject& owner, Fields fields);
    ~NodeParser() override;

    // The picture of a content key from the open chapter's decoded set; null (logged) for a key the chapter
    // did not load.
    static std::shared_ptr<engine::Sprite> FindSprite(std::string_view key);
    // The sound clip of a content key from the open chapter's set; null (logged) for a key it did not load.
    static std::shared_ptr<const engine::AudioClip> FindClip(std::string_view key);
    // Empties the hub (lists, graphs, pictures, handles released); what the clean-up does, and what a test
    // calls between cases.
    static void ClearContent();

    // Bound to the chapter's tap zone.
    void InputHandler();
    // Bound to the back control.
    void GoBackClick();
    // Enters the next graph's sub-chapter start node.
    void PlayNextSubChapter();
    // A node could not go on (no such port, nothing connected, bad content): logs why and leaves the chapter
    // for "Homescreen", keeping the resume point.
    static void AbandonChapter(std::string_view reason);

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    int CurrentSubchapter() const { return _currentSubchapter; }

private:
    void LoadAppearanceItems();
    void LoadChapter();
    void PlayChapter();
    void SaveSecondsInGame();

    Fields _fields;
    float _pauseTimer = 0.0f;
    float _analyticTimer = 0.0f;
    float _analyticCounter = 0.0f;
    int _currentSubchapter = 0;
    engine::Event<>::ScopedSubscription _subchapterEnd;
};

} // namespace varmo
