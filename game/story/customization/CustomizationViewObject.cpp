/*
 * Edits a rig's look directly on the rig's own renderers. The constructor copies the worn item ids
 * and the hair colour index, and SetSelectedSprite repaints layers and updates the copied id for a
 * card. The ids and colour go back to the rig only in EndCustomization, which has to be called for
 * the choice to be kept.
 */
#include "game/story/customization/CustomizationViewObject.h"

#include "engine/core/GameObject.h"
#include "engine/world/SpriteRenderer.h"
#include "game/story/customization/ItemToCustomizationCardDto.h"

#include <utility>

namespace varmo {
namespace {

// The layers a card's second picture goes on, besides its own slot's layer.
constexpr std::size_t hairBackLayer = Slot(CategoryType::NoHairBack);
constexpr std::size_t faceLayer = Slot(CategoryType::NoEmotion);
constexpr std::size_t hairLayer = Slot(CategoryType::Hair);
constexpr std::size_t eventHairBackLayer = Slot(CategoryType::EventHairBack);

// Paints a picture into a layer; a layer the rig had hidden (nothing worn there) shows the preview.
void Paint(const engine::Ref<engine::SpriteRenderer>& layer, std::shared_ptr<engine::Sprite> picture) {
    if (engine::SpriteRenderer* renderer = layer.Get()) {
        // Tested before the move below, which can leave the pointer empty.
        const bool shown = picture != nullptr;
        renderer->SetSprite(std::move(picture));
        renderer->gameObject().SetActive(shown);
    }
}

} // namespace

CustomizationViewObject::CustomizationViewObject(ICustomizable& customizedObject)
    : _customizedObject(customizedObject), _customizedGameObject(customizedObject.GetGameObject()),
      _spriteRenderers(customizedObject.GetRenderers()),
      _itemSpriteIndexes(customizedObject.GetItemSpriteIndexes()),
      _hairColorIndex(customizedObject.GetHairColorIndex()) {
    _customizedObject.SetCustomizationPosition(true);
    engine::GameObject& rig = _customizedObject.GetGameObject();
    // Remembered before the rig is forced visible, so that EndCustomization can hide a rig that
    // was hidden before.
    _objectActive = rig.activeSelf();
    rig.SetActive(true);
}

void CustomizationViewObject::SetSelectedSprite(const ItemToCustomizationCardDto& cardDto) {
    const std::size_t slot = Slot(cardDto.category);
    // A category without its own layer changes neither picture nor id, so the ids stay in step
    // with what is painted.
    if (slot >= categoryCount || !_spriteRenderers[slot]) {
        return;
    }
    Paint(_spriteRenderers[slot], cardDto.sprite);
    // Some items cover two layers. For hair, the front goes to the card's own slot and the back to
    // the hair-back layer; a card with no back picture hides that layer, so the previous style's
    // back does not linger.
    switch (cardDto.category) {
    case CategoryType::Hair:
    case CategoryType::NpcHair:
        Paint(_spriteRenderers[hairBackLayer], cardDto.additionalSprite);
        break;
    case CategoryType::Skin:
    case CategoryType::Npc:
        Paint(_spriteRenderers[faceLayer], cardDto.additionalSprite);
        break;
    case CategoryType::EventHair:
        Paint(_spriteRenderers[eventHairBackLayer], cardDto.additionalSprite);
        break;
    case CategoryType::Accessory:
    case CategoryType::EventAccessory:
        // For accessories additionalInfo is the drawing order, so it has to change together with
        // the picture.
        _spriteRenderers[slot]->SetSortingOrder(cardDto.additionalInfo);
        break;
    default:
        break;
    }
    _itemSpriteIndexes[slot] = cardDto.itemId;
}

// Changes pictures only; the caller records the colour through SetHairColorIndex.
void CustomizationViewObject::SetSelectedSprite(std::shared_ptr<engine::Sprite> hairColor,
                                                std::shared_ptr<engine::Sprite> hairColorBack) {
    Paint(_spriteRenderers[hairLayer], std::move(hairColor));
    Paint(_spriteRenderers[hairBackLayer], std::move(hairColorBack));
}

CustomizationViewObject::ViewSprites CustomizationViewObject::GetCurrentSpritesFromView() const {
    ViewSprites sprites;
    for (std::size_t layer = 0; layer < viewSpriteCount; ++layer) {
        // A layer without a renderer stays null in the result.
        if (const engine::SpriteRenderer* renderer = _spriteRenderers[layer].Get()) {
            sprites[layer] = renderer->sprite();
        }
    }
    return sprites;
}

int CustomizationViewObject::GetCurrentSpriteIndex(CategoryType categoryType) const {
    const std::size_t slot = Slot(categoryType);
    return slot < categoryCount ? _itemSpriteIndexes[slot] : 0;
}

void CustomizationViewObject::EndCustomization() {
    engine::GameObject* rig = _customizedGameObject.Get();
    // This check also covers _customizedObject, a plain reference that cannot tell whether its rig
    // still exists.
    if (!rig) {
        return;
    }
    rig->SetActive(_objectActive);
    _customizedObject.SaveItemsByIndexes(_itemSpriteIndexes, _hairColorIndex);
    _customizedObject.SetCustomizationPosition(false);
}

} // namespace varmo
