/*
 * Holds what the inventory cards share: Present stores the panel and shows the picture, and a
 * click hands the panel to the derived class's OpenIn.
 */
#include "game/story/inventory/InventoryCard.h"

#include "engine/ui/Image.h"
#include "game/story/ChapterPicture.h"
#include "game/story/inventory/InventoryFullPanel.h"

#include <utility>

namespace varmo {

InventoryCard::InventoryCard(engine::GameObject& owner, engine::Ref<engine::Image> illustration)
    : Behaviour(owner), _illustration(std::move(illustration)) {}

void InventoryCard::Present(std::string_view picture, engine::Ref<InventoryFullPanel> panel) {
    _fullPanel = std::move(panel);
    ChapterPicture::Show(_illustration, picture);
}

void InventoryCard::OnClick() {
    // A click does nothing before Present or when the panel reference is empty.
    if (InventoryFullPanel* panel = _fullPanel.Get()) {
        OpenIn(*panel);
    }
}

} // namespace varmo
