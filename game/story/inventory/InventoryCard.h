#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace varmo {

class InventoryFullPanel;

// A card of an inventory page: the picture of the record it stands for, and the detail panel that a tap
// opens on that record. The kinds differ in their record and in the texts they show beside the picture.
class InventoryCard : public engine::Behaviour {
public:
    // Bound to the card.
    void OnClick();

protected:
    InventoryCard(engine::GameObject& owner, engine::Ref<engine::Image> illustration);

    // Shows the record's picture; a later tap opens the panel.
    void Present(std::string_view picture, engine::Ref<InventoryFullPanel> panel);

    // Fills the detail panel with the card's record.
    virtual void OpenIn(InventoryFullPanel& panel) const = 0;

private:
    engine::Ref<engine::Image> _illustration;
    engine::Ref<InventoryFullPanel> _fullPanel;
};

} // namespace varmo
