#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/model/AccessoryEntry.h"
#include "game/model/DressEntry.h"
#include "game/model/EmotionEnum.h"
#include "game/model/HairstyleEntry.h"
#include "game/model/MonologueState.h"
#include "game/model/SkinEntry.h"
#include "game/stage/CategoryType.h"
#include "game/stage/FaceCrossFade.h"
#include "game/stage/ICustomizable.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace varmo {

// The main character's stage pose: Center in the look editor, Left while reading.
enum class PlayerPosition { Center = 0, Left = 1 };

// An extra accessory layer: the accessory first shown in it (its type names the layer) and the layer.
struct AccessorySpriteRenderer {
    AccessoryEntry accessory;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
};

// The main character on the stage: a stack of sprite layers (hair back, body, dress, hair, face, accessory,
// the event dress, hair and accessory, and any number of extra accessory layers) dressed from the reader's
// stored look, with a face per emotion that cross-fades inside a monologue. Every index it takes from the
// user record, the stored settings or the content is checked: out of range is logged and drawn as nothing.
// The look editor dresses it through ICustomizable.
class PlayerController : public engine::Behaviour, public ICustomizable {
public:
    // What the rig builder sets, as an editor would.
    struct Fields {
        engine::Ref<engine::SpriteRenderer> hairBackImage;
        engine::Ref<engine::SpriteRenderer> bodyimage;
        engine::Ref<engine::SpriteRenderer> emotionImage;
        engine::Ref<engine::SpriteRenderer> falseEmotionImage;
        engine::Ref<engine::SpriteRenderer> dressImage;
        engine::Ref<engine::SpriteRenderer> costumeImage;
        engine::Ref<engine::SpriteRenderer> accessoryImage;
        engine::Ref<engine::SpriteRenderer> hairImage;
        engine::Ref<engine::SpriteRenderer> eventAccessoryImage;
        engine::Ref<engine::SpriteRenderer> eventHairImage;
        engine::Ref<engine::SpriteRenderer> eventHairBackImage;
    };

    // Fixed drawing orders of the layers. The accessory orders of content (BackLayer 9, Back 11,
    // UnderClothes 13, UnderFace 15, AboveClothes 17, FrontLayer 21) fall between them as their names say.
    static constexpr int hairBackOrder = 10;
    static constexpr int bodyOrder = 12;
    static constexpr int dressOrder = 14;
    static constexpr int hairOrder = 16;
    static constexpr int faceOrder = 18;
    static constexpr int secondFaceOrder = 19;
    static constexpr int eventAccessoryOrder = 20;

    // Builds the rig and its layers under the parent, in the reading pose.
    static PlayerController& Create(engine::GameObject& parent);
    // The rig's local position in a pose.
    static engine::Vector3 PoseOf(PlayerPosition position);

    PlayerController(engine::GameObject& owner, Fields fields);

    // Dresses the rig from the stored look, the user record's "items" of the book: skin, hair look item,
    // hair colour, dress look item, accessory look item.
    void SetServerSprites();
    // Puts on the event item of the category that the reader chose in event set eventId.
    void SetToEventItems(CategoryType categoryType, int eventId);
    // Takes the event item of the category off; the worn event entry stays set.
    void SetToPlayerItems(CategoryType categoryType);
    // Shows the skin's face of the emotion: blended inside a monologue (its middle and its end), at once
    // otherwise.
    void SetEmotion(MonologueState monologueState, EmotionEnum emotion);
    // Puts an event accessory on as an extra layer (one layer per accessory type) and stores its event id in
    // "event_accessory_id"; ignored when the worn accessory has its type.
    void SetAdditionalAccessories(const AccessoryEntry& newAccessory, int eventId);
    // Takes off the extra layer of the accessory's type and drops the event id from "event_accessory_id".
    void RemoveAdditionalAccessories(const AccessoryEntry& newAccessory, int eventId);
    // The face shown (or being blended in).
    std::shared_ptr<engine::Sprite> GetEmotion() const;
    int GetEventIndex() const { return _eventIndex; }

    // The worn entries; each setter draws what it sets. None means nothing is worn (nothing drawn).
    const std::optional<SkinEntry>& SkinData() const { return _skinData; }
    void SetSkinData(std::optional<SkinEntry> skin);
    const std::optional<DressEntry>& DressData() const { return _dressData; }
    void SetDressData(std::optional<DressEntry> dress);
    const std::optional<DressEntry>& EventDressData() const { return _eventDressData; }
    void SetEventDressData(std::optional<DressEntry> dress);
    const std::optional<HairstyleEntry>& HairData() const { return _hairData; }
    // Colour 0 of the hair; the colour index goes back to 0.
    void SetHairData(std::optional<HairstyleEntry> hair);
    const std::optional<HairstyleEntry>& EventHairData() const { return _eventHairData; }
    void SetEventHairData(std::optional<HairstyleEntry> hair);
    int HairColorIndex() const { return _hairColorIndex; }
    void SetHairColorIndex(int colorIndex);
    const std::optional<AccessoryEntry>& AccessoryData() const { return _accessoryData; }
    // The accessory's picture; its drawing order is left as it is.
    void SetAccessoryData(std::optional<AccessoryEntry> accessory);
    const std::optional<AccessoryEntry>& EventAccessoriesData() const { return _eventAccessoryData; }
    void SetEventAccessoriesData(std::optional<AccessoryEntry> accessory);
    PlayerPosition GetPlayerPosition() const { return _playerPosition; }
    void SetPlayerPosition(PlayerPosition position);

    const std::vector<AccessorySpriteRenderer>& Accessories() const { return _accessories; }
    const Fields& Layers() const { return _fields; }

    // ICustomizable.
    void SetCustomizationPosition(bool isStart) override;
    engine::GameObject& GetGameObject() override { return gameObject(); }
    Renderers GetRenderers() override;
    ItemIndexes GetItemSpriteIndexes() const override;
    int GetHairColorIndex() const override { return _hairColorIndex; }
    void SaveItemsByIndexes(const ItemIndexes& indexes, int hairColorIndex) override;

private:
    void DrawHair(engine::Ref<engine::SpriteRenderer>& front, engine::Ref<engine::SpriteRenderer>& back,
                  const std::optional<HairstyleEntry>& hair, int colorIndex);

    Fields _fields;
    FaceCrossFade _face;
    PlayerPosition _playerPosition = PlayerPosition::Left;
    std::optional<SkinEntry> _skinData;
    std::optional<DressEntry> _dressData;
    std::optional<DressEntry> _eventDressData;
    std::optional<HairstyleEntry> _hairData;
    std::optional<HairstyleEntry> _eventHairData;
    std::optional<AccessoryEntry> _accessoryData;
    std::optional<AccessoryEntry> _eventAccessoryData;
    int _hairColorIndex = 0;
    EmotionEnum _emotionIndex = EmotionEnum::Normal;
    int _eventIndex = 0;
    std::vector<AccessorySpriteRenderer> _accessories;
};

} // namespace varmo
