/*
 * Shows one translated fact in the card's text, if it has one, and destroys the card's object when
 * it is disabled.
 */
#include "game/home/DoYouKnowCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/extensions/DataConvertExtentions.h"

#include <utility>

namespace varmo {

DoYouKnowCard::DoYouKnowCard(engine::GameObject& owner, engine::Ref<engine::Text> text)
    : Behaviour(owner), _text(std::move(text)) {}

void DoYouKnowCard::SetData(std::string_view text) {
    if (_text) {
        _text->SetText(DataConvertExtentions::Translate(text));
    }
}

void DoYouKnowCard::OnDisable() {
    // Skipped when destruction is what disabled the card.
    if (!gameObject().IsPendingDestroy()) {
        engine::GameObject::Destroy(gameObject());
    }
}

} // namespace varmo
