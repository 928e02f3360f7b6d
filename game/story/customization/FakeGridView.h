#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace varmo {

class CustomizationCard;

// The holder of one cell of the card grid: the first element under the cell root is the rectangle the card
// is drawn in, and the card sits on the root or on that rectangle.
class FakeGridView : public engine::Behaviour {
public:
    explicit FakeGridView(engine::GameObject& owner);

    // Null until the cell is first shown, or for a cell without a card.
    CustomizationCard* card() const { return _card.Get(); }
    engine::RectTransform* views() const { return _views.Get(); }

    void Awake() override;

private:
    engine::Ref<engine::RectTransform> _views;
    engine::Ref<CustomizationCard> _card;
};

} // namespace varmo
