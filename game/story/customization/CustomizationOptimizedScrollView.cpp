/*
 * Keeps the open tab's records in _items and lets the grid ask for them by index. OnDataRetrieved
 * stores the sprites and the shop flag, hooks up the grid on first use, swaps the records and then
 * announces their count; the grid calls back into BindCell, which fills the card of one cell.
 * RemoveItemsFrom shortens the list, and ForEachShownCard walks the cells in view.
 */
#include "game/story/customization/CustomizationOptimizedScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/VirtualList.h"
#include "game/story/customization/CustomizationCard.h"
#include "game/story/customization/FakeGridView.h"

#include <algorithm>

namespace varmo {

CustomizationOptimizedScrollView::CustomizationOptimizedScrollView(engine::GameObject& owner,
                                                                   engine::VirtualList& grid,
                                                                   CellTemplate cell)
    : Behaviour(owner), _grid(grid), _cellTemplate(std::move(cell)) {}

void CustomizationOptimizedScrollView::OnDataRetrieved(std::vector<ItemToCustomizationCardDto> newItems,
                                                       const CustomizationViewObject::ViewSprites& sprites,
                                                       bool isShop) {
    _sprites = sprites;
    _isShop = isShop;
    engine::VirtualList* grid = _grid.Get();
    if (!grid) {
        return;
    }
    // The grid starts on its first data, not before: it has nothing to show until then.
    if (!_gridStarted) {
        grid->SetCellFactory(_cellTemplate);
        // The binder captures this, so the grid must not bind a cell once this view is destroyed.
        grid->SetBinder([this](engine::GameObject& cell, int index) { BindCell(cell, index); });
        _gridStarted = true;
    }
    // The records are replaced before the count is announced, so that a bind caused by
    // SetItemCount already finds the new ones.
    _items = std::move(newItems);
    grid->SetItemCount(static_cast<int>(_items.size()));
}

void CustomizationOptimizedScrollView::RemoveItemsFrom(int index, int count) {
    if (index < 0 || count <= 0 || static_cast<std::size_t>(index) >= _items.size()) {
        return;
    }
    const auto first = _items.begin() + index;
    // The count is clipped to what is left: with 5 records, index 3 and count 10, only records 3
    // and 4 go.
    _items.erase(first, first + std::min<std::ptrdiff_t>(count, _items.end() - first));
    if (engine::VirtualList* grid = _grid.Get()) {
        grid->SetItemCount(static_cast<int>(_items.size()));
    }
}

void CustomizationOptimizedScrollView::BindCell(engine::GameObject& cell, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _items.size()) {
        return;
    }
    FakeGridView* holder = cell.GetComponent<FakeGridView>();
    if (CustomizationCard* card = holder ? holder->card() : nullptr) {
        card->SetCardData(_items[static_cast<std::size_t>(index)], _sprites, _isShop);
    }
}

void CustomizationOptimizedScrollView::ForEachShownCard(
    const std::function<void(CustomizationCard&)>& visit) const {
    engine::VirtualList* grid = _grid.Get();
    if (!grid) {
        return;
    }
    // One past the end: a first shown index of 4 with 3 shown visits 4, 5 and 6. An index without
    // a cell or a card is skipped.
    const int last = grid->FirstShownIndex() + grid->ShownCount();
    for (int index = grid->FirstShownIndex(); index < last; ++index) {
        engine::GameObject* cell = grid->CellFor(index);
        FakeGridView* holder = cell ? cell->GetComponent<FakeGridView>() : nullptr;
        if (CustomizationCard* card = holder ? holder->card() : nullptr) {
            visit(*card);
        }
    }
}

} // namespace varmo
