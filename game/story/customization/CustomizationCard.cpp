/*
 * Fills one customization card with a layered portrait of the character wearing the offered item,
 * or with the item's picture alone for an accessory. SetCardData stores the item, draws the
 * current look, puts the item's own sprites over it and only then lays the layers out, since size
 * and visibility depend on the sprites finally chosen. The same order lets a card be filled again
 * with another item. A tap raises a static event carrying the stored item.
 */
#include "game/story/customization/CustomizationCard.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/LayoutGroopUpdater.h"
#include "game/story/NodeParser.h"

namespace varmo {
namespace {

// The slots of the look sprites a portrait draws from.
constexpr std::size_t HairBackSprite = 0;
constexpr std::size_t SkinSprite = 1;
constexpr std::size_t FaceSprite = 2;
constexpr std::size_t DressSprite = 3;
constexpr std::size_t EventDressSprite = 4;
constexpr std::size_t HairSprite = 6;

// Stretch applied to a layer as large as the skin picture; other layers are scaled in proportion
// to it.
constexpr engine::Vector3 BodyScale{1.9f, 2.5f, 1.0f};
constexpr float DressOffset = -5.0f;
constexpr float PortraitOffset = -60.0f;
// Hair, back hair and face sit this much above skin and dress: at -50 against -60 on a portrait
// card, at 5 against -5 on a dress card.
constexpr float HeadLayersRise = 10.0f;

bool IsAccessory(CategoryType category) {
    return category == CategoryType::Accessory || category == CategoryType::EventAccessory;
}

bool IsDress(CategoryType category) {
    return category == CategoryType::Dress || category == CategoryType::EventDress;
}

// A null sprite is passed on rather than skipped, so a hair item without a back picture clears the
// back hair of the current look. LayOutImage then makes the empty layer transparent.
void Put(engine::Image* image, std::shared_ptr<engine::Sprite> sprite) {
    if (image) {
        image->SetSprite(std::move(sprite));
    }
}

void SetAlpha(engine::Image* image, float alpha) {
    if (image) {
        image->SetAlpha(alpha);
    }
}

} // namespace

engine::Event<const ItemToCustomizationCardDto&> CustomizationCard::OnClicked;

CustomizationCard::CustomizationCard(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

void CustomizationCard::SetCardData(const ItemToCustomizationCardDto& cardInfo,
                                    const CustomizationViewObject::ViewSprites& viewObjectSprites,
                                    bool isShopCard) {
    _cardInfo = cardInfo;
    // The frame marks the card whose item is the parser's current kall, and is not shown in the
    // shop.
    SetFrame(!isShopCard && _cardInfo.itemId == NodeParser::kall);
    ShowLook(viewObjectSprites);
    // The price badge appears only for an unbought crystal item outside the shop. The text is set
    // even while the badge is hidden.
    const bool showsPrice = _cardInfo.currency == Currency::Crystal && !_cardInfo.isBought && !isShopCard;
    if (engine::GameObject* badge = _fields.crystalPrice.Get()) {
        badge->SetActive(showsPrice);
    }
    if (engine::Text* text = _fields.crystalText.Get()) {
        text->SetText(_cardInfo.price);
    }
    // Runs after the badge and its text have changed, so the layout is computed from the new
    // content.
    if (LayoutGroopUpdater* layout = _fields.crystalLayout.Get()) {
        layout->UpdateLayoutGroup();
    }
    ShowItemPicture(isShopCard);
    LayOut();
}

// Every portrait layer is rewritten, so nothing of a previously shown item remains. An event dress
// card takes its dress from a slot of its own.
void CustomizationCard::ShowLook(const CustomizationViewObject::ViewSprites& sprites) {
    Put(_fields.imageHairBack.Get(), sprites[HairBackSprite]);
    Put(_fields.imageSkin.Get(), sprites[SkinSprite]);
    Put(_fields.imageEmotion.Get(), sprites[FaceSprite]);
    Put(_fields.imageDress.Get(),
        sprites[_cardInfo.category == CategoryType::EventDress ? EventDressSprite : DressSprite]);
    Put(_fields.imageHair.Get(), sprites[HairSprite]);
}

void CustomizationCard::ShowItemPicture(bool isShopCard) {
    const CategoryType category = _cardInfo.category;
    const bool isHair = category == CategoryType::Hair || category == CategoryType::NpcHair ||
                        category == CategoryType::EventHair;
    // Accessories are handled before the shop check below, so their picture is set on shop cards
    // too.
    if (IsAccessory(category)) {
        Put(_fields.imageAccessory.Get(), _cardInfo.additionalSprite);
        return;
    }
    // In the shop the current look already wears the chosen item, except an event hair.
    if (isShopCard && category != CategoryType::EventHair) {
        return;
    }
    // A skin or character item brings its own face, so both layers change together. A category
    // matched by none of these branches leaves the look as it is.
    if (category == CategoryType::Skin || category == CategoryType::Npc) {
        Put(_fields.imageSkin.Get(), _cardInfo.sprite);
        Put(_fields.imageEmotion.Get(), _cardInfo.additionalSprite);
    } else if (IsDress(category)) {
        Put(_fields.imageDress.Get(), _cardInfo.sprite);
    } else if (isHair) {
        Put(_fields.imageHair.Get(), _cardInfo.sprite);
        Put(_fields.imageHairBack.Get(), _cardInfo.additionalSprite);
    }
}

void CustomizationCard::LayOut() {
    const bool accessory = IsAccessory(_cardInfo.category);
    if (engine::Image* image = _fields.imageAccessory.Get()) {
        image->gameObject().SetActive(accessory);
    }
    if (accessory) {
        // The accessory's shop picture alone tells the item.
        for (engine::Image* image :
             {_fields.imageHairBack.Get(), _fields.imageSkin.Get(), _fields.imageEmotion.Get(),
              _fields.imageDress.Get(), _fields.imageHair.Get()}) {
            // The layers are made transparent, not deactivated; LayOutImage makes them opaque
            // again if the card later shows a portrait.
            SetAlpha(image, 0.0f);
        }
        if (engine::Image* picture = _fields.imageAccessory.Get()) {
            // An accessory without a shop picture (the "none" item) shows an empty card.
            picture->SetAlpha(picture->sprite() ? 1.0f : 0.0f);
        }
        return;
    }
    const float offsetY = IsDress(_cardInfo.category) ? DressOffset : PortraitOffset;
    engine::Vector2 reference;
    // The skin picture's full size is the common measure that keeps the layers in proportion to
    // each other.
    if (engine::Image* skin = _fields.imageSkin.Get(); skin && skin->sprite()) {
        reference = skin->sprite()->FullSize();
    }
    for (engine::Image* image : {_fields.imageSkin.Get(), _fields.imageDress.Get()}) {
        LayOutImage(image, reference, BodyScale, offsetY);
    }
    // The accessory picture keeps its own place: only accessory cards show it.
    for (engine::Image* image :
         {_fields.imageHairBack.Get(), _fields.imageEmotion.Get(), _fields.imageHair.Get()}) {
        LayOutImage(image, reference, BodyScale, offsetY + HeadLayersRise);
    }
}

void CustomizationCard::LayOutImage(engine::Image* image, engine::Vector2 reference, engine::Vector3 scale,
                                    float offsetY) const {
    if (!image) {
        return;
    }
    // A layer without a sprite stays transparent, because the opaque value is set only after the
    // sprite check.
    image->SetAlpha(0.0f);
    if (!image->sprite()) {
        return;
    }
    image->SetAlpha(1.0f);
    const engine::Vector2 size = image->sprite()->FullSize();
    // Without a skin picture every layer keeps its own size.
    const engine::Vector2 base = reference.x > 0.0f && reference.y > 0.0f ? reference : size;
    engine::Transform& transform = image->transform();
    // With a 400 by 800 skin, a 200 by 400 layer gets 1.9 * 200 / 400 = 0.95 across and 2.5 * 400
    // / 800 = 1.25 up. The skin itself gets exactly 1.9 and 2.5.
    transform.SetLocalScale({scale.x * size.x / base.x, scale.y * size.y / base.y, 1.0f});
    transform.SetLocalPosition({0.0f, _yPosition + offsetY, 0.0f});
}

void CustomizationCard::SetFrame(bool flag) {
    if (engine::GameObject* frame = _fields.toggleFrame.Get()) {
        frame->SetActive(flag);
    }
}

void CustomizationCard::OnClick() {
    // Listeners receive the item from the latest SetCardData. The event is shared by all cards, so
    // the item is what tells them which one was tapped.
    OnClicked.Raise(_cardInfo);
}

} // namespace varmo
