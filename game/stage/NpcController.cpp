/*
 * Draws a non-player character by turning indexes into pictures for its sprite layers. SetSprite
 * takes a plain character from npcData, while SetCustomizedSprite first works out the variant and
 * the hair from the user lists. Once the character is found, both set outline and flip and go on
 * to DrawLook, which fills the five look layers and passes the face to SetEmotion and so to the
 * cross-fade. A lookup that fails turns into a null picture, which hides its layer. _currentRace
 * and _currentHair keep the customised choice for the look editor.
 */
#include "game/stage/NpcController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/model/NpcEntry.h"
#include "game/stage/PlayerController.h"
#include "game/stage/StageContent.h"
#include "game/story/NodeParser.h"

#include <optional>
#include <utility>

namespace varmo {
namespace {

// The layer is a child of the rig, so it moves and hides together with it.
engine::Ref<engine::SpriteRenderer> AddLayer(engine::GameObject& rig, const char* name, int order) {
    engine::SpriteRenderer& layer =
        engine::GameObject::Create(name, &rig).AddComponent<engine::SpriteRenderer>();
    layer.SetSortingOrder(order);
    return layer;
}

void Draw(const engine::Ref<engine::SpriteRenderer>& layer, std::shared_ptr<engine::Sprite> picture) {
    if (engine::SpriteRenderer* renderer = layer.Get()) {
        // The null test has to come before the move on the next line, which empties picture.
        renderer->gameObject().SetActive(picture != nullptr);
        renderer->SetSprite(std::move(picture));
    }
}

std::string NameOr(const std::vector<NpcEntry>& characters, int id, const std::string& altName,
                   std::string_view what) {
    // A given altName returns before the lookup, so the id is not checked in that case.
    if (!altName.empty()) {
        return altName;
    }
    const NpcEntry* character = StageContent::At(characters, id, what);
    return character ? character->name : std::string();
}

} // namespace

NpcController& NpcController::Create(engine::GameObject& parent) {
    engine::GameObject& rig = engine::GameObject::Create("Npc", &parent);
    Fields fields;
    fields.hairBackImage = AddLayer(rig, "HairBack", PlayerController::hairBackOrder);
    fields.skinImage = AddLayer(rig, "Skin", PlayerController::bodyOrder);
    fields.dressImage = AddLayer(rig, "Dress", PlayerController::dressOrder);
    fields.hairImage = AddLayer(rig, "Hair", PlayerController::hairOrder);
    fields.emotionImage = AddLayer(rig, "Emotion", PlayerController::faceOrder);
    fields.falseEmotionImage = AddLayer(rig, "FalseEmotion", PlayerController::secondFaceOrder);
    fields.accessoriesImage = AddLayer(rig, "Accessories", static_cast<int>(SortingOrderEnum::FrontLayer));
    NpcController& npc = rig.AddComponent<NpcController>(std::move(fields));
    // The drawing methods switch single layers only, so the rig stays off until a caller activates
    // it.
    rig.SetActive(false);
    return npc;
}

// _face is built from the refs in _fields, so _fields must stay declared before _face in the
// class.
NpcController::NpcController(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)),
      _face(*this, _fields.emotionImage, _fields.falseEmotionImage) {
    if (engine::SpriteRenderer* second = _fields.falseEmotionImage.Get()) {
        second->SetColor(engine::Color::Clear());
    }
}

// Draw has already emptied the face layer, so the closing Show returns early unless a blend is
// running. In that case it ends the blend, which makes the second face layer transparent, and then
// clears the face.
void NpcController::DrawNothing() {
    for (const auto* layer : {&_fields.hairBackImage, &_fields.skinImage, &_fields.emotionImage,
                              &_fields.dressImage, &_fields.accessoriesImage, &_fields.hairImage}) {
        Draw(*layer, nullptr);
    }
    _face.Show(nullptr, false);
}

void NpcController::SetSprite(int id, int dressId, int hairId, int accessoriesId, EmotionEnum emotionId,
                              bool left, bool outline, MonologueState monologueState) {
    const NpcEntry* character = StageContent::At(NodeParser::content.npcData, id, "character");
    // An unknown id blanks the layers and leaves outline and flip as they were.
    if (!character) {
        DrawNothing();
        return;
    }
    // The tint must be set before DrawLook starts a face blend: SetTint finishes a running blend,
    // so in the reverse order the new face would jump to its end state.
    SetOutline(outline);
    SetFlip(left);
    const NpcVariant* variant = StageContent::At(character->variants, 0, "variant of " + character->name);
    const HairstyleEntry* hair =
        variant ? StageContent::At(variant->hairs, hairId, "hair of " + character->name) : nullptr;
    // A plain character has no skin layer: its body picture is its dress.
    DrawLook(*character, variant, hair, nullptr, dressId, accessoriesId, emotionId, monologueState);
}

// Chooses the variant by the reference type first, then the hair by an npcHairs entry. In that
// entry -1 means the variant's own hair at hairId, and another value is a position in customHairs.
// For example, id 2 of type None with npc list {0, 0, 1} and npcHairs {-1, -1, -1} gets
// variants[1] and its hairs[hairId].
void NpcController::SetCustomizedSprite(int id, int dressId, int hairId, int accessoriesId,
                                        EmotionEnum emotionId, bool left, bool outline,
                                        MonologueState monologueState) {
    const std::vector<int> races = StageContent::UserList("npc");
    const std::vector<int> items = StageContent::UserList("items");
    const std::vector<int> hairs = StageContent::UserList("npcHairs");
    const auto& characters = NodeParser::content.npcCustomizedData;
    const NpcEntry* character = StageContent::At(characters, id, "customisable character");
    if (!character) {
        DrawNothing();
        return;
    }

    std::optional<int> race;
    switch (character->referenceType) {
    case NpcReferenceTypeEnum::None:
        race = StageContent::Element(races, id, "npc entry");
        break;
    case NpcReferenceTypeEnum::Hero:
        // The main character's skin number serves directly as the variant index: with 3 stored at
        // position 0, the character takes variants[3]. Its variants must therefore be listed in
        // the order of the skins.
        race = StageContent::Element(items, 0, "skin of the stored look");
        break;
    case NpcReferenceTypeEnum::OtherNpc:
    case NpcReferenceTypeEnum::Self:
        race = StageContent::Element(races, character->referenceId, "npc entry");
        break;
    default:
        engine::Log::Error("varmo - " + character->name + " has an unknown reference type " +
                           std::to_string(static_cast<int>(character->referenceType)));
        break;
    }
    const NpcVariant* variant = nullptr;
    // Without a race the variant stays null and _currentRace keeps its previous value.
    if (race) {
        _currentRace = *race;
        variant = StageContent::At(character->variants, *race, "variant of " + character->name);
    }

    const HairstyleEntry* hair = nullptr;
    // Shared by both -1 branches. It records hairId even if there is no variant to take the hair
    // from.
    auto variantHair = [&] {
        _currentHair = hairId;
        return variant ? StageContent::At(variant->hairs, hairId, "hair of " + character->name) : nullptr;
    };
    // Self and OtherNpc take the variant the same way and differ here: Self follows the hair
    // choice of the referenced character, while the other types read the entry at their own id.
    if (character->referenceType == NpcReferenceTypeEnum::Self) {
        const std::optional<int> chosen =
            StageContent::Element(hairs, character->referenceId, "npcHairs entry");
        const NpcEntry* referenced =
            StageContent::At(characters, character->referenceId, "customisable character");
        if (chosen && *chosen == -1) {
            // The referenced character has no custom hair chosen: it wears the variant hair the node names.
            hair = variantHair();
        } else if (chosen && referenced) {
            // The index was read from the referenced character's entry, so it counts in that
            // character's customHairs and not in this one's.
            _currentHair = *chosen;
            hair = StageContent::At(referenced->customHairs, *chosen, "custom hair of " + referenced->name);
        }
    } else if (const std::optional<int> chosen = StageContent::Element(hairs, id, "npcHairs entry")) {
        if (*chosen == -1) {
            hair = variantHair();
        } else {
            _currentHair = *chosen;
            hair = StageContent::At(character->customHairs, *chosen, "custom hair of " + character->name);
        }
    }

    SetOutline(outline);
    SetFlip(left);
    DrawLook(*character, variant, hair, variant ? StageContent::Picture(variant->skin.sprite) : nullptr,
             dressId, accessoriesId, emotionId, monologueState);
}

void NpcController::DrawLook(const NpcEntry& character, const NpcVariant* variant, const HairstyleEntry* hair,
                             std::shared_ptr<engine::Sprite> skin, int dressId, int accessoriesId,
                             EmotionEnum emotionId, MonologueState monologueState) {
    // Each lookup here fails on its own: a bad dressId, for instance, empties the dress layer
    // while hair, accessory and face are still drawn.
    const HairColorVariant* color =
        hair ? StageContent::At(hair->hairColors, 0, "colour of the hair " + hair->name) : nullptr;
    const DressEntry* dress = StageContent::At(character.dresses, dressId, "dress of " + character.name);
    const AccessoryEntry* accessory =
        StageContent::At(character.accessories, accessoriesId, "accessory of " + character.name);
    SetSprite(color ? StageContent::Picture(color->backSprite) : nullptr, std::move(skin),
              dress ? StageContent::Picture(dress->sprite) : nullptr, accessory,
              color ? StageContent::Picture(color->sprite) : nullptr);

    std::shared_ptr<engine::Sprite> face;
    if (!variant) {
        engine::Log::Error("varmo - " + character.name + " has no variant to take a face from");
    } else if (const Emotion* found = StageContent::Face(variant->skin, emotionId)) {
        face = StageContent::Picture(found->sprite);
    }
    // Called with a null face too, so that a missing face hides the layer and does not leave the
    // previous one in place.
    SetEmotion(monologueState, std::move(face));
}

void NpcController::SetSprite(std::shared_ptr<engine::Sprite> hairBack, std::shared_ptr<engine::Sprite> skin,
                              std::shared_ptr<engine::Sprite> dress, const AccessoryEntry* accessory,
                              std::shared_ptr<engine::Sprite> hair) {
    Draw(_fields.hairBackImage, std::move(hairBack));
    Draw(_fields.skinImage, std::move(skin));
    Draw(_fields.dressImage, std::move(dress));
    Draw(_fields.accessoriesImage, accessory ? StageContent::Picture(accessory->sprite) : nullptr);
    Draw(_fields.hairImage, std::move(hair));
    // The accessory entry decides its own depth. Without an accessory the old order stays, which
    // has no effect because the layer is hidden.
    if (engine::SpriteRenderer* layer = _fields.accessoriesImage.Get(); layer && accessory) {
        layer->SetSortingOrder(static_cast<int>(accessory->sortingOrder));
    }
}

std::string NpcController::GetNpcStoryName(int id, const std::string& altName) const {
    return NameOr(NodeParser::content.npcData, id, altName, "character");
}

std::string NpcController::GetCustomizedNpcStoryName(int id, const std::string& altName) const {
    return NameOr(NodeParser::content.npcCustomizedData, id, altName, "customisable character");
}

void NpcController::SetOutline(bool doOutline) {
    _tint = doOutline ? engine::Color::Black() : engine::Color::White();
    // The two face layers are left out because _face controls their alpha; the opaque tint set
    // directly on the second one would make it visible outside a blend.
    for (const auto* layer : {&_fields.hairBackImage, &_fields.skinImage, &_fields.dressImage,
                              &_fields.accessoriesImage, &_fields.hairImage}) {
        if (engine::SpriteRenderer* renderer = layer->Get()) {
            renderer->SetColor(_tint);
        }
    }
    // The face rests in the tint and blends in it too, so a silhouette stays one through a cross-fade.
    _face.SetTint(_tint);
}

// The second face layer is mirrored as well, otherwise a blend would fade in a face turned the
// other way.
void NpcController::SetFlip(bool left) {
    for (const auto* layer :
         {&_fields.hairBackImage, &_fields.skinImage, &_fields.emotionImage, &_fields.falseEmotionImage,
          &_fields.dressImage, &_fields.accessoriesImage, &_fields.hairImage}) {
        if (engine::SpriteRenderer* renderer = layer->Get()) {
            renderer->SetFlipX(left);
        }
    }
}

void NpcController::SetEmotion(MonologueState monologueState, std::shared_ptr<engine::Sprite> face) {
    // Activity is set before face is moved into Show. A null face switches the layer off and is
    // then applied without a blend, even inside a monologue.
    if (engine::SpriteRenderer* layer = _fields.emotionImage.Get()) {
        layer->gameObject().SetActive(face != nullptr);
    }
    const bool blend =
        monologueState == MonologueState::EndMonologue || monologueState == MonologueState::Monologue;
    _face.Show(std::move(face), blend);
}

void NpcController::SetCustomizationPosition(bool isStart) {
    if (isStart) {
        const engine::Camera* camera = engine::Camera::Main();
        // Without a main camera x falls back to 0, which puts the rig at {0, -0.48, 0}.
        const float cameraX = camera ? camera->transform().Position().x : 0.0f;
        transform().SetPosition({cameraX, editorY, 0.0f});
    } else {
        transform().SetPosition(stagePose);
    }
}

// Skin and Npc share one layer, and so do Hair and NpcHair, so painting either slot of a pair
// changes the same picture. The four event slots stay empty because this rig has no event layers.
ICustomizable::Renderers NpcController::GetRenderers() {
    Renderers renderers;
    renderers[Slot(CategoryType::NoHairBack)] = _fields.hairBackImage;
    renderers[Slot(CategoryType::Skin)] = _fields.skinImage;
    renderers[Slot(CategoryType::NoEmotion)] = _fields.emotionImage;
    renderers[Slot(CategoryType::Dress)] = _fields.dressImage;
    renderers[Slot(CategoryType::Accessory)] = _fields.accessoriesImage;
    renderers[Slot(CategoryType::Hair)] = _fields.hairImage;
    renderers[Slot(CategoryType::Npc)] = _fields.skinImage;
    renderers[Slot(CategoryType::NpcHair)] = _fields.hairImage;
    return renderers;
}

ICustomizable::ItemIndexes NpcController::GetItemSpriteIndexes() const {
    // The braces zero the slots that are not set below. With variant 2 and hair 1 the result holds
    // 2 at position 7, 1 at position 8 and 0 elsewhere.
    ItemIndexes indexes{};
    indexes[Slot(CategoryType::Npc)] = _currentRace;
    indexes[Slot(CategoryType::NpcHair)] = _currentHair;
    return indexes;
}

void NpcController::SaveItemsByIndexes(const ItemIndexes& /*indexes*/, int /*hairColorIndex*/) {}

} // namespace varmo
