/*
 * Turns the scroll offset into a range of item indexes and covers that range with a pool of reused
 * cells. The setters for layout and count, the scroll event and Start all lead to Refresh, which
 * sizes the content, frees the cells outside the range and then fills the gaps. Refresh does
 * nothing until Start has run and both a content and a factory exist. Setting the factory or the
 * binder does not refresh by itself, so they should be set before Start or be followed by
 * NotifyDataChanged.
 */
#include "engine/ui/VirtualList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
ScrollRect& ScrollRectOf(GameObject& owner) {
    auto* existing = owner.GetComponent<ScrollRect>();
    return existing ? *existing : owner.AddComponent<ScrollRect>();
}
} // namespace

VirtualList::VirtualList(GameObject& owner) : Behaviour(owner), _scroll(ScrollRectOf(owner)) {
    // Scrolling does not rebind: cells that stay in view keep what they show, and only cells given
    // a new item are bound.
    _scroll->onValueChanged().Subscribe(*this, [this](Vector2) { Refresh(false); });
}

ScrollRect& VirtualList::Scroll() const {
    return *_scroll.Get();
}

bool VirtualList::Vertical() const {
    return Scroll().vertical();
}

float VirtualList::Stride() const {
    // The distance from the start of one line to the start of the next along the scroll axis.
    return Vertical() ? _cellSize.y + _spacing.y : _cellSize.x + _spacing.x;
}

int VirtualList::LineCapacity() const {
    if (_cellsPerLine > 0) {
        return _cellsPerLine;
    }
    Vector2 view = Scroll().viewport().rect().Size();
    bool vertical = Vertical();
    // n cells take n sizes but only n - 1 gaps, so one gap is added to the room before dividing.
    // With a view 320 wide, cells of 100, gaps of 10 and no padding, 330 / 110 gives 3. The 0.001
    // keeps rounding from losing a cell that fits exactly.
    float room =
        vertical ? view.x - _padding.Horizontal() + _spacing.x : view.y - _padding.Vertical() + _spacing.y;
    float stride = vertical ? _cellSize.x + _spacing.x : _cellSize.y + _spacing.y;
    // The result is at least 1, because SizeContent, Place and ScrollToIndex divide by it.
    return stride > 0.0f ? std::max(1, static_cast<int>(std::floor((room + 0.001f) / stride))) : 1;
}

void VirtualList::SetCellSize(Vector2 size) {
    _cellSize = size;
    // SizeContent compares only the item count and the cells per line, so a new cell size must
    // void its record to get the content resized.
    _sizedPerLine = -1;
    Refresh(true);
}

void VirtualList::SetSpacing(Vector2 spacing) {
    _spacing = spacing;
    _sizedPerLine = -1;
    Refresh(true);
}

void VirtualList::SetPadding(Padding padding) {
    _padding = padding;
    _sizedPerLine = -1;
    Refresh(true);
}

void VirtualList::SetCellsPerLine(int count) {
    // A negative count becomes 0, which means as many as fit.
    _cellsPerLine = std::max(0, count);
    Refresh(true);
}

void VirtualList::SetItemCount(int count) {
    _itemCount = std::max(0, count);
    Refresh(true);
}

void VirtualList::NotifyDataChanged() {
    Refresh(true);
}

void VirtualList::Start() {
    _started = true;
    Refresh(true);
}

void VirtualList::SizeContent(RectTransform& content, int perLine) {
    // Refresh runs on every scroll event, so the content is left alone while its inputs are
    // unchanged.
    if (_sizedCount == _itemCount && _sizedPerLine == perLine) {
        return;
    }
    _sizedCount = _itemCount;
    _sizedPerLine = perLine;
    // Rounds up, so a partly filled line counts: 10 items at 3 per line give 12 / 3 = 4 lines.
    int lines = (_itemCount + perLine - 1) / perLine;
    bool vertical = Vertical();
    // The last line has no gap after it: 4 lines at a stride of 110 with gaps of 10 are 430 long,
    // before padding.
    float length =
        lines > 0 ? static_cast<float>(lines) * Stride() - (vertical ? _spacing.y : _spacing.x) : 0.0f;
    length += vertical ? _padding.Vertical() : _padding.Horizontal();
    if (vertical) {
        // The content stretches across the view and is pinned to its top edge, so only its length
        // is set; the other branch does the same from the left edge.
        content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content.SetPivot({0.0f, 1.0f});
        content.SetSizeDelta({0.0f, length});
    } else {
        content.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        content.SetPivot({0.0f, 1.0f});
        content.SetSizeDelta({length, 0.0f});
    }
}

void VirtualList::Place(GameObject& cell, int index, int perLine) const {
    int line = index / perLine;
    int across = index % perLine;
    int column = Vertical() ? across : line;
    int row = Vertical() ? line : across;
    RectTransform& rect = RectTransform::Of(cell);
    float left = _padding.left + static_cast<float>(column) * (_cellSize.x + _spacing.x);
    float top = _padding.top + static_cast<float>(row) * (_cellSize.y + _spacing.y);
    // The position is that of the cell's pivot, so the pivot's share of the size is added to the
    // edge. Going down is negative y: a top of 220 with a height of 100 and a centred pivot gives
    // -270.
    rect.DriveAxis(Axis::Horizontal, 0.0f, _cellSize.x, left + _cellSize.x * rect.pivot().x);
    rect.DriveAxis(Axis::Vertical, 1.0f, _cellSize.y, -top - _cellSize.y * (1.0f - rect.pivot().y));
}

void VirtualList::Refresh(bool rebindAll) {
    RectTransform* content = Scroll().content();
    if (!_started || !content || !_factory) {
        return;
    }
    int perLine = LineCapacity();
    SizeContent(*content, perLine);
    bool vertical = Vertical();
    // Scrolling forward moves the content up (positive y) or left (negative x), so the sign is
    // turned for x to make the offset grow either way.
    float offset = vertical ? content->anchoredPosition().y : -content->anchoredPosition().x;
    float viewLength = Along(Scroll().viewport().rect().Size(), vertical ? Axis::Vertical : Axis::Horizontal);
    float stride = Stride();
    float start = vertical ? _padding.top : _padding.left;
    int firstLine = stride > 0.0f ? std::max(0, static_cast<int>(std::floor((offset - start) / stride))) : 0;
    // The view can start partway through a line, so one more is needed: a view of 300 at a stride
    // of 110 takes 3 + 1 lines.
    int lineCount = stride > 0.0f ? static_cast<int>(std::ceil(std::max(viewLength, 0.0f) / stride)) + 1 : 1;
    int end = std::min(_itemCount, (firstLine + lineCount) * perLine);
    // Past the last item the range becomes empty instead of negative.
    int first = std::min(firstLine * perLine, end);

    // A cell destroyed this frame still reads as alive until the frame ends: it is gone already.
    std::erase_if(_cells, [](const Cell& cell) { return !cell.object || cell.object->IsPendingDestroy(); });
    // All cells out of range are freed before any item is placed, so that they are reused before
    // the factory is asked for more.
    for (Cell& cell : _cells) {
        if (cell.index < first || cell.index >= end) {
            cell.index = -1;
        }
    }
    for (int index = first; index < end; ++index) {
        auto shown = std::find_if(_cells.begin(), _cells.end(),
                                  [index](const Cell& cell) { return cell.index == index; });
        if (shown != _cells.end()) {
            if (rebindAll && _binder) {
                _binder(*shown->object, index);
            }
            continue;
        }
        auto free =
            std::find_if(_cells.begin(), _cells.end(), [](const Cell& cell) { return cell.index < 0; });
        if (free == _cells.end()) {
            // Adding to the vector can invalidate iterators, so the new cell is looked up again
            // from the end.
            _cells.push_back({_factory(*content), -1});
            free = _cells.end() - 1;
        }
        free->index = index;
        GameObject& cell = *free->object;
        cell.SetActive(true);
        Place(cell, index, perLine);
        if (_binder) {
            _binder(cell, index);
        }
    }
    // Leftover cells are hidden only now, so a cell freed and reused in the same pass is not
    // switched off and on.
    for (Cell& cell : _cells) {
        if (cell.index < 0) {
            cell.object->SetActive(false);
        }
    }
    _first = first;
    _shownCount = end - first;
}

void VirtualList::ScrollTo(float offset) {
    RectTransform* content = Scroll().content();
    if (!content) {
        return;
    }
    bool vertical = Vertical();
    Axis axis = vertical ? Axis::Vertical : Axis::Horizontal;
    // The length that does not fit in the view is the furthest offset; content shorter than the
    // view allows only 0.
    float hidden = Along(content->Size(), axis) - Along(Scroll().viewport().rect().Size(), axis);
    offset = std::clamp(offset, 0.0f, std::max(hidden, 0.0f));
    Scroll().StopMovement();
    Vector2 position = content->anchoredPosition();
    Along(position, axis) = vertical ? offset : -offset;
    content->SetAnchoredPosition(position);
    Refresh(false);
}

void VirtualList::ScrollToTop() {
    ScrollTo(0.0f);
}

void VirtualList::ScrollToIndex(int index) {
    int perLine = LineCapacity();
    int line = std::clamp(index, 0, std::max(_itemCount - 1, 0)) / perLine;
    ScrollTo((Vertical() ? _padding.top : _padding.left) + static_cast<float>(line) * Stride());
}

GameObject* VirtualList::CellFor(int index) const {
    auto found =
        std::find_if(_cells.begin(), _cells.end(), [index](const Cell& cell) { return cell.index == index; });
    return found != _cells.end() ? found->object.Get() : nullptr;
}

} // namespace engine
