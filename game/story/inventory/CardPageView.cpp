/*
 * Ties a page's cards to its visibility: enabling builds them through the derived class, disabling
 * destroys them and forgets the references.
 */
#include "game/story/inventory/CardPageView.h"

#include "engine/core/GameObject.h"

#include <utility>

namespace varmo {

CardPageView::CardPageView(engine::GameObject& owner, engine::Ref<engine::GameObject> emptyPanel)
    : Behaviour(owner), _emptyPanel(std::move(emptyPanel)) {}

void CardPageView::OnEnable() {
    // Must come before the emptiness test, which counts the cards Build has passed to Keep.
    Build();
    if (engine::GameObject* empty = _emptyPanel.Get()) {
        empty->SetActive(_cardObjects.empty());
    }
}

void CardPageView::OnDisable() {
    for (const engine::Ref<engine::GameObject>& card : _cardObjects) {
        if (engine::GameObject* found = card.Get()) {
            engine::GameObject::Destroy(*found);
        }
    }
    _cardObjects.clear();
}

std::size_t CardPageView::CardCount() const {
    return _cardObjects.size();
}

} // namespace varmo
