#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
} // namespace engine

namespace varmo {

// What the inventory screen's tab pages share: the page builds its cards from the user record each time it
// is shown (Build) and destroys every one of them when it is hidden, and shows its empty-page object while
// it has none.
class CardPageView : public engine::Behaviour {
public:
    CardPageView(engine::GameObject& owner, engine::Ref<engine::GameObject> emptyPanel);

    void OnEnable() final;
    void OnDisable() final;

    std::size_t CardCount() const;

protected:
    // Creates the page's cards, passing each to Keep.
    virtual void Build() = 0;
    void Keep(engine::GameObject& card) { _cardObjects.emplace_back(card); }

private:
    engine::Ref<engine::GameObject> _emptyPanel;
    std::vector<engine::Ref<engine::GameObject>> _cardObjects;
};

} // namespace varmo
