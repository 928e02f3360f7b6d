/*
 * Measures and places children in a grid of equal cells, one axis at a time. Measure and Arrange
 * both take the column count from ColumnCount, and Arrange turns each child's index into a column
 * or row. A flexible grid reads the group's present width there, so its width must be settled
 * before its height is measured or its children are placed.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Seven children over 3 columns give (7 + 2) / 3 = 3 rows.
int DivideRoundingUp(int count, int divisor) {
    return divisor > 0 ? (count + divisor - 1) / divisor : 0;
}
} // namespace

void GridLayoutGroup::SetCellSize(Vector2 size) {
    if (size != _cellSize) {
        _cellSize = size;
        MarkLayoutForRebuild();
    }
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    if (spacing != _spacing) {
        _spacing = spacing;
        MarkLayoutForRebuild();
    }
}

void GridLayoutGroup::SetConstraint(Constraint constraint, int count) {
    _constraint = constraint;
    _constraintCount = std::max(1, count);
    MarkLayoutForRebuild();
}

// Spacing lies only between cells: 3 cells of 100 with spacing 10 run 320, not 330.
float GridLayoutGroup::RunLength(Axis axis, int cells) const {
    if (cells <= 0) {
        return 0.0f;
    }
    return Along(_cellSize, axis) * static_cast<float>(cells) +
           Along(_spacing, axis) * static_cast<float>(cells - 1);
}

int GridLayoutGroup::ColumnCount(int childCount) const {
    switch (_constraint) {
    case Constraint::FixedColumnCount:
        return _constraintCount;
    case Constraint::FixedRowCount:
        return std::max(1, DivideRoundingUp(childCount, _constraintCount));
    case Constraint::Flexible:
        break;
    }
    float stride = _cellSize.x + _spacing.x;
    // Cells that do not advance cannot be counted by division, so all children share one row.
    if (stride <= 0.0f) {
        return std::max(1, childCount);
    }
    // A hair of slack so that a width made for n cells holds n cells despite rounding.
    float room = rectTransform().Size().x - padding().Horizontal() + _spacing.x + 0.001f;
    // The extra spacing added to room pairs every cell with a gap: a width of 320 gives 330 / 110
    // = 3 columns. A group too narrow for one cell still gets one.
    return std::max(1, static_cast<int>(std::floor(room / stride)));
}

LayoutSizes GridLayoutGroup::Measure(Axis axis, std::span<const LayoutChild> children) const {
    int count = static_cast<int>(children.size());
    if (axis == Axis::Horizontal) {
        // A flexible grid can shrink to one column but prefers a roughly square block: 7 children
        // ask for 3 columns.
        int minimumColumns = count > 0 ? 1 : 0;
        int preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        if (_constraint != Constraint::Flexible) {
            minimumColumns = preferredColumns = ColumnCount(count);
        }
        float paddingTotal = padding().Horizontal();
        return {paddingTotal + RunLength(axis, minimumColumns),
                paddingTotal + RunLength(axis, preferredColumns), 0.0f};
    }
    // A fixed row count reserves its full height even when the children fill fewer rows.
    int rows = _constraint == Constraint::FixedRowCount ? _constraintCount
                                                        : DivideRoundingUp(count, ColumnCount(count));
    float height = padding().Vertical() + RunLength(axis, rows);
    return {height, height, 0.0f};
}

void GridLayoutGroup::Arrange(Axis axis, std::span<const LayoutChild> children) {
    int count = static_cast<int>(children.size());
    if (count == 0) {
        return;
    }
    // Columns beyond the number of children are dropped, so 2 children in a 5-column grid are
    // aligned as a block of two. The clamp needs count to be at least 1, which the early return
    // ensures.
    int columns = std::clamp(ColumnCount(count), 1, count);
    int rows = DivideRoundingUp(count, columns);
    float start = StartOffset(axis, RunLength(axis, axis == Axis::Horizontal ? columns : rows));
    float stride = Along(_cellSize, axis) + Along(_spacing, axis);
    for (int i = 0; i < count; ++i) {
        // With 3 columns, child 4 lands in column 1 of row 1, both counted from 0.
        int cell = axis == Axis::Horizontal ? i % columns : i / columns;
        PlaceChild(*children[static_cast<std::size_t>(i)].rect, axis,
                   start + stride * static_cast<float>(cell), Along(_cellSize, axis));
    }
}

} // namespace engine
