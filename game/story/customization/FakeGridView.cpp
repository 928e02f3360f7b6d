#include "game/story/customization/FakeGridView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/story/customization/CustomizationCard.h"

namespace varmo {

FakeGridView::FakeGridView(engine::GameObject& owner, CustomizationCard& card)
    : Behaviour(owner), _card(card) {}

void FakeGridView::Awake() {
    if (gameObject().ChildCount() > 0) {
        _views = gameObject().Child(0).GetComponent<engine::RectTransform>();
    }
}

} // namespace varmo
