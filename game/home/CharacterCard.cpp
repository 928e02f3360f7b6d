/*
 * Fills a character card and decides from the reader's chapter whether the portrait is covered.
 * The cover is worked out once per SetData call, so progress made later shows up only after
 * another call. Disabling the card destroys its object, so a closed card cannot be shown again.
 */
#include "game/home/CharacterCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/home/ContentImage.h"

#include <utility>

namespace varmo {

CharacterCard::CharacterCard(engine::GameObject& owner, Fields fields) : Behaviour(owner), _fields(std::move(fields)) {}

void CharacterCard::SetData(const Character& character, int currentChapter) {
    if (_fields.characterName) {
        _fields.characterName->SetText(DataConvertExtentions::Translate(character.characterName));
    }
    if (_fields.characterImage) {
        _fields.characterImage->SetSpriteKey(character.characterImage);
    }
    // A character of chapter 3 is covered at chapter 2 and open from chapter 3 on.
    const bool notMetYet = currentChapter < character.chapter;
    if (_fields.blockImage) {
        _fields.blockImage->SetActive(notMetYet);
    }
    if (_fields.overlayImage) {
        _fields.overlayImage->SetActive(notMetYet);
    }
}

void CharacterCard::OnDisable() {
    if (!gameObject().IsPendingDestroy()) {
        engine::GameObject::Destroy(gameObject());
    }
}

} // namespace varmo
