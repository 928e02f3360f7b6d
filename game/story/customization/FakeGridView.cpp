/*
 * Resolves the cell's two references on Awake: a card on the root wins over one on the first
 * child, and a root without children leaves the rectangle unset.
 */
#include "game/story/customization/FakeGridView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/story/customization/CustomizationCard.h"

namespace varmo {

FakeGridView::FakeGridView(engine::GameObject& owner) : Behaviour(owner) {}

void FakeGridView::Awake() {
    _card = gameObject().GetComponent<CustomizationCard>();
    if (gameObject().ChildCount() == 0) {
        return;
    }
    engine::GameObject& views = gameObject().Child(0);
    _views = views.GetComponent<engine::RectTransform>();
    if (!_card) {
        _card = views.GetComponent<CustomizationCard>();
    }
}

} // namespace varmo
