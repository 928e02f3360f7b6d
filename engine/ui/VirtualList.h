#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Padding.h"

#include <functional>
#include <vector>

namespace engine {

class GameObject;
class RectTransform;
class ScrollRect;

// A long list or grid of same-sized cells in the scroll view on its object, with only as many cell objects
// as the viewport shows (plus one line): a cell that scrolls out of view is moved to an item scrolling in and
// bound to it again. It scrolls along the scroll view's vertical axis when that is on, else its horizontal
// one; cellsPerLine cells sit across each line (1 for a list; 0 for as many as fit). It sizes the content and
// places the cells itself, from the upper-left corner, so the content needs no layout group.
class VirtualList : public Behaviour {
public:
    // Makes one empty cell under the content; called only when more cells are needed.
    using CellFactory = std::function<GameObject&(RectTransform& content)>;
    // Fills a cell with the item at the index; called whenever a cell comes to show an item.
    using Binder = std::function<void(GameObject& cell, int index)>;

    explicit VirtualList(GameObject& owner);

    void SetCellFactory(CellFactory factory) { _factory = std::move(factory); }
    void SetBinder(Binder binder) { _binder = std::move(binder); }
    Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size);
    Vector2 spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing);
    const Padding& padding() const { return _padding; }
    void SetPadding(Padding padding);
    int cellsPerLine() const { return _cellsPerLine; }
    void SetCellsPerLine(int count);

    int itemCount() const { return _itemCount; }
    // Sets the number of items; the shown cells are bound again to whatever they now show.
    void SetItemCount(int count);
    // The items changed in place: every shown cell is bound again.
    void NotifyDataChanged();
    void ScrollToTop();
    // Scrolls so that the item's line starts the view (as far as the content allows).
    void ScrollToIndex(int index);

    // The cell showing the item, or null when it is out of view.
    GameObject* CellFor(int index) const;
    // The shown items: first index and count.
    int FirstShownIndex() const { return _first; }
    int ShownCount() const { return _shownCount; }

    void Start() override;

private:
    struct Cell {
        Ref<GameObject> object;
        int index; // -1 when free
    };

    ScrollRect& Scroll() const;
    bool Vertical() const;
    int LineCapacity() const;
    float Stride() const;
    // Sizes the content for the items and shows the cells in view.
    void Refresh(bool rebindAll);
    void SizeContent(RectTransform& content, int perLine);
    void Place(GameObject& cell, int index, int perLine) const;
    void ScrollTo(float offset);

    Ref<ScrollRect> _scroll;
    CellFactory _factory;
    Binder _binder;
    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing;
    Padding _padding;
    int _cellsPerLine = 1;
    int _itemCount = 0;
    int _first = 0;
    int _shownCount = 0;
    bool _started = false;
    int _sizedCount = -1;
    int _sizedPerLine = -1;
    std::vector<Cell> _cells;
};

} // namespace engine
