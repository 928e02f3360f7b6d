#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace varmo {

class CustomizationCard;

// The holder of one cell of the card grid: the cell root carries the card, and the first element under the
// root is the rectangle the card's views are drawn in.
class FakeGridView : public engine::Behaviour {
public:
    FakeGridView(engine::GameObject& owner, CustomizationCard& card);

    CustomizationCard* card() const { return _card.Get(); }
    // The first element under the cell root; null for an empty cell.
    engine::RectTransform* views() const { return _views.Get(); }

    void Awake() override;

private:
    engine::Ref<CustomizationCard> _card;
    engine::Ref<engine::RectTransform> _views;
};

} // namespace varmo
