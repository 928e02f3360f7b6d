#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/story/customization/CustomizationViewObject.h"
#include "game/story/customization/ItemToCustomizationCardDto.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class VirtualList;
} // namespace engine

namespace varmo {

class CustomizationCard;

// Feeds the card records of the open tab to the engine's virtualised grid: only the cells in view exist, and
// a cell that comes into view gets the card record at its item index with the kept look and shop flag.
class CustomizationOptimizedScrollView : public engine::Behaviour {
public:
    // Makes one cell (a FakeGridView root holding a card) under the grid's content.
    using CellTemplate = std::function<engine::GameObject&(engine::RectTransform& content)>;

    CustomizationOptimizedScrollView(engine::GameObject& owner, engine::VirtualList& grid, CellTemplate cell);

    void OnDataRetrieved(std::vector<ItemToCustomizationCardDto> newItems,
                         const CustomizationViewObject::ViewSprites& sprites, bool isShop);
    void RemoveItemsFrom(int index, int count);

    // Every card the grid holds in view now.
    void ForEachShownCard(const std::function<void(CustomizationCard&)>& visit) const;

private:
    void BindCell(engine::GameObject& cell, int index);

    engine::Ref<engine::VirtualList> _grid;
    CellTemplate _cellTemplate;
    std::vector<ItemToCustomizationCardDto> _items;
    CustomizationViewObject::ViewSprites _sprites;
    bool _isShop = false;
    bool _gridStarted = false;
};

} // namespace varmo
