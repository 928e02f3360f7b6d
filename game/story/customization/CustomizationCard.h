#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/story/customization/CustomizationViewObject.h"
#include "game/story/customization/ItemToCustomizationCardDto.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace varmo {

class LayoutGroopUpdater;

// One card of the look editor (and the portrait of a shop line): a small portrait of the character in the
// current look wearing the card's item, its selection frame and its crystal price. A tap raises OnClicked.
class CustomizationCard : public engine::Behaviour {
public:
    // The base height of the portrait layers.
    static constexpr float DefaultYPosition = 126.25f;

    struct Fields {
        engine::Ref<engine::GameObject> toggleFrame;
        engine::Ref<engine::Image> imageHairBack;
        engine::Ref<engine::Image> imageSkin;
        engine::Ref<engine::Image> imageEmotion;
        engine::Ref<engine::Image> imageDress;
        engine::Ref<engine::Image> imageAccessory;
        engine::Ref<engine::Image> imageHair;
        engine::Ref<engine::GameObject> crystalPrice;
        engine::Ref<engine::Text> crystalText;
        engine::Ref<LayoutGroopUpdater> crystalLayout;
    };

    static engine::Event<const ItemToCustomizationCardDto&> OnClicked;

    CustomizationCard(engine::GameObject& owner, Fields fields);

    void SetCardData(const ItemToCustomizationCardDto& cardInfo,
                     const CustomizationViewObject::ViewSprites& viewObjectSprites, bool isShopCard);
    void SetFrame(bool flag);
    int GetId() const { return _cardInfo.itemId; }
    const ItemToCustomizationCardDto& cardInfo() const { return _cardInfo; }
    // Bound to the card's button.
    void OnClick();

private:
    void ShowLook(const CustomizationViewObject::ViewSprites& sprites);
    void ShowItemPicture(bool isShopCard);
    void LayOut();
    // Places one layer picture over the portrait, scaled like the skin picture's texture.
    void LayOutImage(engine::Image* image, engine::Vector2 reference, engine::Vector3 scale,
                     float offsetY) const;

    Fields _fields;
    ItemToCustomizationCardDto _cardInfo;
    float _yPosition = DefaultYPosition;
};

} // namespace varmo
