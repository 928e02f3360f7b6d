/*
 * Dresses the main character on eleven sprite layers, where event items have layers of their own
 * beside the reader's items. The data setters keep a copy of a content entry and draw it;
 * SetServerSprites feeds them from the stored look and SaveItemsByIndexes from an edited one.
 * SetToEventItems and SetToPlayerItems switch visibility between the two groups, so going back
 * needs no reload. Faces are looked up in _skinData, so a skin must be set before an emotion is
 * asked for. Extra accessories live in _accessories, with their event ids in the settings store.
 */
#include "game/stage/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/world/SpriteRenderer.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/stage/StageContent.h"
#include "game/story/NodeParser.h"

#include <algorithm>
#include <string>
#include <utility>

namespace varmo {
namespace {

engine::Ref<engine::SpriteRenderer> AddLayer(engine::GameObject& rig, const char* name, int order) {
    engine::SpriteRenderer& layer =
        engine::GameObject::Create(name, &rig).AddComponent<engine::SpriteRenderer>();
    layer.SetSortingOrder(order);
    return layer;
}

// Changes the picture and leaves visibility to SetShown, so the own dress, for example, can be
// redrawn while it is hidden under an event dress.
void Draw(const engine::Ref<engine::SpriteRenderer>& layer, std::shared_ptr<engine::Sprite> picture) {
    if (engine::SpriteRenderer* renderer = layer.Get()) {
        renderer->SetSprite(std::move(picture));
    }
}

void SetShown(const engine::Ref<engine::SpriteRenderer>& layer, bool shown) {
    if (engine::SpriteRenderer* renderer = layer.Get()) {
        renderer->gameObject().SetActive(shown);
    }
}

// The rig keeps its own copy of the entry and no pointer into the content lists; null becomes an
// empty optional.
template <class Entry> std::optional<Entry> Copy(const Entry* entry) {
    return entry ? std::optional<Entry>(*entry) : std::nullopt;
}

// An empty slot gives 0, the value ICustomizable asks for where nothing applies.
template <class Entry> int IndexOf(const std::optional<Entry>& entry) {
    return entry ? entry->index : 0;
}

// The choice of event set eventId: the set's list at the position the user-record list holds at eventId.
template <class Set, class Item>
const Item* EventChoice(const std::vector<Set>& sets, std::vector<Item> Set::*items,
                        std::string_view choicesKey, int eventId, std::string_view what) {
    // eventId is the position in both the user list and the content list. With eventId 2 and a
    // user list of {0, 0, 1}, the result is item 1 of sets[2].
    const std::optional<int> choice = StageContent::Element(StageContent::UserList(choicesKey), eventId,
                                                            std::string(choicesKey) + " entry");
    // Both lookups run before either result is tested, so a missing choice does not keep the set
    // from being checked.
    const Set* set = StageContent::At(sets, eventId, std::string(what) + " set");
    if (!choice || !set) {
        return nullptr;
    }
    return StageContent::At((*set).*items, *choice, what);
}

std::string EventAccessoryKey() {
    return PlayerPrefsHandler::CURRENT_EVENT_ACCESSORY_ID_INT();
}

} // namespace

PlayerController& PlayerController::Create(engine::GameObject& parent) {
    engine::GameObject& rig = engine::GameObject::Create("Player", &parent);
    rig.transform().SetLocalPosition(PoseOf(PlayerPosition::Left));
    Fields fields;
    // Children in drawing order, so that equal orders also stack as they should.
    fields.hairBackImage = AddLayer(rig, "HairBack", hairBackOrder);
    fields.eventHairBackImage = AddLayer(rig, "EventHairBack", hairBackOrder);
    fields.bodyimage = AddLayer(rig, "Body", bodyOrder);
    fields.dressImage = AddLayer(rig, "Dress", dressOrder);
    fields.costumeImage = AddLayer(rig, "Costume", dressOrder);
    fields.hairImage = AddLayer(rig, "Hair", hairOrder);
    fields.eventHairImage = AddLayer(rig, "EventHair", hairOrder);
    fields.emotionImage = AddLayer(rig, "Emotion", faceOrder);
    fields.falseEmotionImage = AddLayer(rig, "FalseEmotion", secondFaceOrder);
    fields.accessoryImage = AddLayer(rig, "Accessory", static_cast<int>(SortingOrderEnum::FrontLayer));
    fields.eventAccessoryImage = AddLayer(rig, "EventAccessory", eventAccessoryOrder);
    // The event layers wait hidden until an event item is put on.
    SetShown(fields.eventHairBackImage, false);
    SetShown(fields.costumeImage, false);
    SetShown(fields.eventHairImage, false);
    SetShown(fields.eventAccessoryImage, false);
    // The component comes last because its constructor hands the face layers to _face, and so
    // needs them to exist.
    return rig.AddComponent<PlayerController>(std::move(fields));
}

// A position other than Center gets the left pose. The figures equal editorY and stagePose of
// NpcController, but here they are local to the parent, while there they are world positions.
engine::Vector3 PlayerController::PoseOf(PlayerPosition position) {
    return position == PlayerPosition::Center ? engine::Vector3{0.0f, -0.48f, 0.0f}
                                              : engine::Vector3{-1.38f, -0.86f, 0.0f};
}

PlayerController::PlayerController(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)),
      _face(*this, _fields.emotionImage, _fields.falseEmotionImage) {
    if (engine::SpriteRenderer* second = _fields.falseEmotionImage.Get()) {
        // The second face layer starts transparent so that it stays unseen until the first blend.
        second->SetColor(engine::Color::Clear());
    }
}

// The face pictures belong to the skin, so a new skin also replaces the face, at once and with the
// first emotion in its list. Without a skin, or with an empty list, the face is cleared.
void PlayerController::SetSkinData(std::optional<SkinEntry> skin) {
    _skinData = std::move(skin);
    Draw(_fields.bodyimage, _skinData ? StageContent::Picture(_skinData->sprite) : nullptr);
    std::shared_ptr<engine::Sprite> face;
    if (_skinData && !_skinData->emotions.empty()) {
        face = StageContent::Picture(_skinData->emotions.front().sprite);
    }
    _face.Show(std::move(face), false);
}

void PlayerController::SetDressData(std::optional<DressEntry> dress) {
    _dressData = std::move(dress);
    Draw(_fields.dressImage, _dressData ? StageContent::Picture(_dressData->sprite) : nullptr);
}

void PlayerController::SetEventDressData(std::optional<DressEntry> dress) {
    _eventDressData = std::move(dress);
    Draw(_fields.costumeImage, _eventDressData ? StageContent::Picture(_eventDressData->sprite) : nullptr);
}

void PlayerController::DrawHair(engine::Ref<engine::SpriteRenderer>& front,
                                engine::Ref<engine::SpriteRenderer>& back,
                                const std::optional<HairstyleEntry>& hair, int colorIndex) {
    // Front and back come from one colour variant and so change together. A missing hair or a
    // colour index out of range clears both layers.
    const HairColorVariant* color =
        hair ? StageContent::At(hair->hairColors, colorIndex, "colour of the hair " + hair->name) : nullptr;
    Draw(front, color ? StageContent::Picture(color->sprite) : nullptr);
    Draw(back, color ? StageContent::Picture(color->backSprite) : nullptr);
}

// The colour goes back to 0 here, so a caller that wants another one must call SetHairColorIndex
// afterwards, as SetServerSprites and SaveItemsByIndexes do.
void PlayerController::SetHairData(std::optional<HairstyleEntry> hair) {
    _hairData = std::move(hair);
    _hairColorIndex = 0;
    DrawHair(_fields.hairImage, _fields.hairBackImage, _hairData, 0);
}

// Event hair is drawn in its colour 0 and does not touch _hairColorIndex, so the own hair's colour
// outlasts the event.
void PlayerController::SetEventHairData(std::optional<HairstyleEntry> hair) {
    _eventHairData = std::move(hair);
    DrawHair(_fields.eventHairImage, _fields.eventHairBackImage, _eventHairData, 0);
}

// Redraws the hair already held in _hairData. Without hair it still stores the index, and both
// layers are cleared.
void PlayerController::SetHairColorIndex(int colorIndex) {
    _hairColorIndex = colorIndex;
    DrawHair(_fields.hairImage, _fields.hairBackImage, _hairData, colorIndex);
}

void PlayerController::SetAccessoryData(std::optional<AccessoryEntry> accessory) {
    _accessoryData = std::move(accessory);
    Draw(_fields.accessoryImage, _accessoryData ? StageContent::Picture(_accessoryData->sprite) : nullptr);
}

void PlayerController::SetEventAccessoriesData(std::optional<AccessoryEntry> accessory) {
    _eventAccessoryData = std::move(accessory);
    Draw(_fields.eventAccessoryImage,
         _eventAccessoryData ? StageContent::Picture(_eventAccessoryData->sprite) : nullptr);
}

void PlayerController::SetPlayerPosition(PlayerPosition position) {
    _playerPosition = position;
    transform().SetLocalPosition(PoseOf(position));
}

// Positions in the items list are fixed: 0 skin, 1 hair, 2 hair colour, 3 dress, 4 accessory. A
// list of {1, 4, 2, 0, 3} gives skin 1, hair 4 in colour 2, dress 0 and accessory 3. A missing
// position takes that one item off and the rest are still applied. Event layers and their
// visibility are not changed here.
void PlayerController::SetServerSprites() {
    const NodeParser::ChapterContent& content = NodeParser::content;
    const std::vector<int> items = StageContent::UserList("items");
    auto item = [&items](int position, std::string_view what) {
        return StageContent::Element(items, position, what);
    };

    const std::optional<int> skin = item(0, "skin of the stored look");
    SetSkinData(Copy(skin ? StageContent::At(content.skinData, *skin, "skin") : nullptr));

    const std::optional<int> hairIndex = item(1, "hair of the stored look");
    const HairstyleEntry* hair = nullptr;
    if (hairIndex) {
        engine::Log::Info("SetServerSprites" + std::to_string(*hairIndex));
        // LookItem gets the shop list as well as the chapter list, since hair, dress and accessory
        // each have both. Skins have a single list and use At.
        hair = StageContent::LookItem(content.hairDataShop, content.hairData, *hairIndex, "hair");
    }
    SetHairData(Copy(hair));
    if (hair) {
        engine::Log::Info("SetServerSprites" + std::to_string(hair->index));
    }
    // This must follow SetHairData, which resets the colour. If the look has no colour entry, the
    // hair that SetHairData has just drawn in colour 0 is cleared again.
    if (const std::optional<int> color = item(2, "hair colour of the stored look")) {
        SetHairColorIndex(*color);
    } else {
        Draw(_fields.hairImage, nullptr);
        Draw(_fields.hairBackImage, nullptr);
    }

    const std::optional<int> dress = item(3, "dress of the stored look");
    SetDressData(Copy(
        dress ? StageContent::LookItem(content.dressDataShop, content.dressData, *dress, "dress") : nullptr));
    const std::optional<int> accessory = item(4, "accessory of the stored look");
    SetAccessoryData(Copy(accessory ? StageContent::LookItem(content.accessoryDataShop, content.accessoryData,
                                                             *accessory, "accessory")
                                    : nullptr));
    // SetAccessoryData changes the picture only, so the depth of the stored accessory is applied
    // here.
    if (engine::SpriteRenderer* layer = _fields.accessoryImage.Get(); layer && _accessoryData) {
        layer->SetSortingOrder(static_cast<int>(_accessoryData->sortingOrder));
    }
    SetPlayerPosition(PlayerPosition::Left);
}

// Each case finds its item first and returns on failure before a layer is touched. On success it
// draws the item on the event layer, hides the own layer and shows the event one. The own item's
// data stays in place, which is what lets SetToPlayerItems bring it back by visibility alone.
void PlayerController::SetToEventItems(CategoryType categoryType, int eventId) {
    engine::Log::Info("SetToEventItems:" + std::string(CategoryName(categoryType)) + " " +
                      std::to_string(eventId));
    // Set before the lookups, so it names the last event asked for even when nothing was put on.
    _eventIndex = eventId;
    const NodeParser::ChapterContent& content = NodeParser::content;
    // A choice that cannot be found puts nothing on: the reader keeps wearing the own item.
    switch (categoryType) {
    case CategoryType::EventHair: {
        engine::Log::Info("EventHair:");
        const std::optional<int> choice =
            StageContent::Element(StageContent::UserList("eventHairs"), eventId, "eventHairs entry");
        if (choice) {
            engine::Log::Info("EventHair:" + std::to_string(*choice));
        }
        const EventHairstyleEntry* set = StageContent::At(content.eventHairData, eventId, "event hair set");
        // Both the set and the choice are needed; with either missing the hair stays null and the
        // own hair remains visible.
        const HairstyleEntry* hair =
            set && choice ? StageContent::At(set->hairs, *choice, "event hair") : nullptr;
        if (!hair) {
            return;
        }
        SetEventHairData(*hair);
        // Hair has a front and a back layer, and both pairs must be switched. Otherwise the own
        // back hair would show behind the event hair.
        SetShown(_fields.hairImage, false);
        SetShown(_fields.hairBackImage, false);
        SetShown(_fields.eventHairImage, true);
        SetShown(_fields.eventHairBackImage, true);
        break;
    }
    case CategoryType::EventAccessory: {
        const AccessoryEntry* accessory =
            EventChoice(content.eventAccessoryData, &EventAccessoryEntry::accessories, "eventAccessories",
                        eventId, "event accessory");
        if (!accessory) {
            return;
        }
        SetEventAccessoriesData(*accessory);
        SetShown(_fields.accessoryImage, false);
        SetShown(_fields.eventAccessoryImage, true);
        break;
    }
    case CategoryType::EventDress: {
        const DressEntry* dress = EventChoice(content.eventDressData, &EventDressEntry::dresses,
                                              "eventDresses", eventId, "event dress");
        if (!dress) {
            return;
        }
        SetEventDressData(*dress);
        // Raised only once the dress has been found, so the flag does not claim an event dress
        // that was never put on. SetToPlayerItems lowers it again.
        NodeParser::eventDresses = true;
        SetShown(_fields.dressImage, false);
        SetShown(_fields.costumeImage, true);
        break;
    }
    // EventHairBack needs no case of its own because EventHair switches the back layer too. Other
    // slots have no event layer to switch to.
    default:
        break;
    }
}

// Reverses the visibility only. The event entries and their pictures are kept, so
// GetItemSpriteIndexes goes on reporting them after the item is off.
void PlayerController::SetToPlayerItems(CategoryType categoryType) {
    engine::Log::Info("SetToPlayerItems:" + std::string(CategoryName(categoryType)));
    switch (categoryType) {
    case CategoryType::EventHair:
        SetShown(_fields.hairImage, true);
        SetShown(_fields.hairBackImage, true);
        SetShown(_fields.eventHairImage, false);
        SetShown(_fields.eventHairBackImage, false);
        break;
    case CategoryType::EventAccessory:
        SetShown(_fields.accessoryImage, true);
        SetShown(_fields.eventAccessoryImage, false);
        break;
    case CategoryType::EventDress:
        NodeParser::eventDresses = false;
        SetShown(_fields.dressImage, true);
        SetShown(_fields.costumeImage, false);
        break;
    default:
        break;
    }
}

// The emotion is resolved against the skin worn now. Without a skin or a matching face the picture
// stays null, and Show then removes the old face at once, whatever the monologue state.
void PlayerController::SetEmotion(MonologueState monologueState, EmotionEnum emotion) {
    std::shared_ptr<engine::Sprite> face;
    if (!_skinData) {
        engine::Log::Error("varmo - the main character wears no skin to show a face on");
    } else if (const Emotion* found = StageContent::Face(*_skinData, emotion)) {
        face = StageContent::Picture(found->sprite);
    }
    const bool blend =
        monologueState == MonologueState::EndMonologue || monologueState == MonologueState::Monologue;
    _face.Show(std::move(face), blend);
}

std::shared_ptr<engine::Sprite> PlayerController::GetEmotion() const {
    return _face.Shown();
}

// Keeps at most one extra layer for each accessory type. A type the own accessory already covers
// returns before the store is touched. Otherwise the layer of that type is reused, or made again
// if its ref has become empty, and a new entry is added only for a type not yet in the list.
void PlayerController::SetAdditionalAccessories(const AccessoryEntry& newAccessory, int eventId) {
    if (_accessoryData && _accessoryData->type == newAccessory.type) {
        return;
    }
    auto sameType = [&newAccessory](const AccessorySpriteRenderer& worn) {
        return worn.accessory.type == newAccessory.type;
    };
    auto found = std::find_if(_accessories.begin(), _accessories.end(), sameType);
    if (found == _accessories.end() || !found->spriteRenderer) {
        engine::SpriteRenderer& layer = engine::GameObject::Create("ExtraAccessory", &gameObject())
                                            .AddComponent<engine::SpriteRenderer>();
        if (found != _accessories.end()) {
            found->spriteRenderer = layer;
        } else {
            _accessories.push_back({newAccessory, layer});
            // push_back may move the elements and invalidate found, so it has to be taken anew
            // before it is dereferenced below.
            found = std::prev(_accessories.end());
        }
    }
    engine::SpriteRenderer& layer = *found->spriteRenderer;
    layer.SetSprite(StageContent::Picture(newAccessory.sprite));
    layer.SetSortingOrder(static_cast<int>(newAccessory.sortingOrder));

    const std::string key = EventAccessoryKey();
    std::vector<int> worn = StageContent::StoredList(key);
    // With {3, 5} stored and eventId 7, the list is written back as {3, 5, 7}.
    worn.push_back(eventId);
    PlayerPrefsHandler::Store().SetString(key, DataConvertExtentions::IntArrayToBarredString(worn));
}

// The worn extra is matched by type, not by eventId, so another accessory of the same type takes
// it off too. If no extra of that type is worn, the stored list is left alone.
void PlayerController::RemoveAdditionalAccessories(const AccessoryEntry& newAccessory, int eventId) {
    auto found = std::find_if(_accessories.begin(), _accessories.end(), [&newAccessory](const auto& worn) {
        return worn.accessory.type == newAccessory.type;
    });
    if (found == _accessories.end()) {
        return;
    }
    // The ref may already be empty, in which case only the entry is dropped. The layer has to be
    // destroyed before the erase, because the entry holds the ref that leads to it.
    if (engine::SpriteRenderer* layer = found->spriteRenderer.Get()) {
        engine::GameObject::Destroy(layer->gameObject());
    }
    _accessories.erase(found);

    const std::string key = EventAccessoryKey();
    platform::SettingsStore& store = PlayerPrefsHandler::Store();
    // Without a stored key the list starts as {eventId}, so the erase below empties it and an
    // empty list is written.
    std::vector<int> worn = store.HasKey(key) ? StageContent::StoredList(key) : std::vector<int>{eventId};
    // Only the first match goes: removing 3 from {3, 5, 3} leaves {5, 3}.
    if (auto stored = std::find(worn.begin(), worn.end(), eventId); stored != worn.end()) {
        worn.erase(stored);
    }
    store.SetString(key, DataConvertExtentions::IntArrayToBarredString(worn));
}

// The editor shows the Normal face, so the stage face is remembered on the way in and put back on
// the way out.
void PlayerController::SetCustomizationPosition(bool isStart) {
    SetPlayerPosition(isStart ? PlayerPosition::Center : PlayerPosition::Left);
    if (!isStart) {
        // The remembered value is an emotion and not a picture, so after a change of skin the same
        // emotion appears as the new skin draws it.
        SetEmotion(MonologueState::NoMonologue, _emotionIndex);
        return;
    }
    // Normal is what will be restored if no face of the skin matches the one shown.
    _emotionIndex = EmotionEnum::Normal;
    if (const std::shared_ptr<engine::Sprite> shown = GetEmotion(); shown && _skinData) {
        for (const Emotion& face : _skinData->emotions) {
            // A sprite does not tell its emotion here, so it is found by comparing pointers. This
            // relies on Picture giving the same object for the same sprite on repeated calls.
            if (StageContent::Picture(face.sprite) == shown) {
                _emotionIndex = face.type;
                break;
            }
        }
    }
    // The shown face must be read before this call, which replaces it.
    SetEmotion(MonologueState::NoMonologue, EmotionEnum::Normal);
}

// Npc and NpcHair stay empty on this rig. The second face layer has no slot, as it serves only the
// cross-fade.
ICustomizable::Renderers PlayerController::GetRenderers() {
    Renderers renderers;
    renderers[Slot(CategoryType::NoHairBack)] = _fields.hairBackImage;
    renderers[Slot(CategoryType::Skin)] = _fields.bodyimage;
    renderers[Slot(CategoryType::NoEmotion)] = _fields.emotionImage;
    renderers[Slot(CategoryType::Dress)] = _fields.dressImage;
    renderers[Slot(CategoryType::EventDress)] = _fields.costumeImage;
    renderers[Slot(CategoryType::Accessory)] = _fields.accessoryImage;
    renderers[Slot(CategoryType::Hair)] = _fields.hairImage;
    renderers[Slot(CategoryType::EventAccessory)] = _fields.eventAccessoryImage;
    renderers[Slot(CategoryType::EventHair)] = _fields.eventHairImage;
    renderers[Slot(CategoryType::EventHairBack)] = _fields.eventHairBackImage;
    return renderers;
}

ICustomizable::ItemIndexes PlayerController::GetItemSpriteIndexes() const {
    // Slots not set below stay 0. EventHairBack is one of them, since the EventHair index stands
    // for both the front and the back picture.
    ItemIndexes indexes{};
    indexes[Slot(CategoryType::Skin)] = IndexOf(_skinData);
    indexes[Slot(CategoryType::Dress)] = IndexOf(_dressData);
    indexes[Slot(CategoryType::EventDress)] = IndexOf(_eventDressData);
    indexes[Slot(CategoryType::Accessory)] = IndexOf(_accessoryData);
    indexes[Slot(CategoryType::Hair)] = IndexOf(_hairData);
    indexes[Slot(CategoryType::EventAccessory)] = IndexOf(_eventAccessoryData);
    indexes[Slot(CategoryType::EventHair)] = IndexOf(_eventHairData);
    return indexes;
}

// Reads the skin, dress, hair and accessory slots and ignores the others, so event items are not
// changed by an edit. SetSkinData also resets the face to the skin's first one; the remembered
// emotion returns when SetCustomizationPosition(false) runs afterwards, and it is then looked up
// in the new skin.
void PlayerController::SaveItemsByIndexes(const ItemIndexes& indexes, int hairColorIndex) {
    const NodeParser::ChapterContent& content = NodeParser::content;
    SetSkinData(Copy(StageContent::At(content.skinData, indexes[Slot(CategoryType::Skin)], "skin")));
    SetDressData(Copy(StageContent::LookItem(content.dressDataShop, content.dressData,
                                             indexes[Slot(CategoryType::Dress)], "dress")));
    SetHairData(Copy(StageContent::LookItem(content.hairDataShop, content.hairData,
                                            indexes[Slot(CategoryType::Hair)], "hair")));
    SetHairColorIndex(hairColorIndex);
    SetAccessoryData(Copy(StageContent::LookItem(content.accessoryDataShop, content.accessoryData,
                                                 indexes[Slot(CategoryType::Accessory)], "accessory")));
}

} // namespace varmo
