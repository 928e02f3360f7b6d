#pragma once

#include "engine/core/Ref.h"
#include "game/stage/CategoryType.h"
#include "game/stage/ICustomizable.h"

#include <array>
#include <memory>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

namespace varmo {

struct ItemToCustomizationCardDto;

// The look editor's working copy of one rig: the rig's twelve layers, the item shown in each slot and the
// hair colour. Cards the reader taps are painted straight into the layers, so the rig shows the preview;
// EndCustomization hands the choice back to the rig and puts it back on the stage as it was.
class CustomizationViewObject {
public:
    // The sprites of layers 0 to 9, as the cards draw their portraits.
    static constexpr std::size_t viewSpriteCount = 10;
    using ViewSprites = std::array<std::shared_ptr<engine::Sprite>, viewSpriteCount>;

    // Takes the rig's layers and look, moves it to its editor pose and shows it.
    explicit CustomizationViewObject(ICustomizable& customizedObject);

    // Paints the card's item into its slot's layer and makes it the slot's item.
    void SetSelectedSprite(const ItemToCustomizationCardDto& cardDto);
    // Paints a hair colour variant: the front on the hair layer, the back on the hair-back layer.
    void SetSelectedSprite(std::shared_ptr<engine::Sprite> hairColor,
                           std::shared_ptr<engine::Sprite> hairColorBack);

    ViewSprites GetCurrentSpritesFromView() const;
    int GetCurrentSpriteIndex(CategoryType categoryType) const;
    const ICustomizable::ItemIndexes& GetIndexes() const { return _itemSpriteIndexes; }
    int GetHairColorIndex() const { return _hairColorIndex; }
    void SetHairColorIndex(int index) { _hairColorIndex = index; }

    // Gives the rig its shown state back, applies the edited look to it and returns it to its stage pose.
    // Does nothing when the rig is gone.
    void EndCustomization();

private:
    ICustomizable& _customizedObject;
    // Follows the rig's life: a rig destroyed with its scene is not touched again.
    engine::Ref<engine::GameObject> _customizedGameObject;
    ICustomizable::Renderers _spriteRenderers;
    ICustomizable::ItemIndexes _itemSpriteIndexes{};
    int _hairColorIndex = 0;
    bool _objectActive = false;
};

} // namespace varmo
