#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lays its children out in cells of one size, filling rows left to right from the upper-left corner, each
// child sized to the cell. The number of columns is fixed, follows from a fixed number of rows, or (flexible)
// is as many as fit the group's width; the block of cells is aligned by childAlignment.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    using LayoutGroup::LayoutGroup;

    Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size);
    Vector2 spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing);
    Constraint constraint() const { return _constraint; }
    int constraintCount() const { return _constraintCount; }
    // The count is of columns or rows, by the constraint; at least 1.
    void SetConstraint(Constraint constraint, int count = 1);

    LayoutSizes Measure(Axis axis, std::span<const LayoutChild> children) const override;
    void Arrange(Axis axis, std::span<const LayoutChild> children) override;

private:
    // Columns for this many children at the group's present width.
    int ColumnCount(int childCount) const;
    // The length of a run of this many cells along the axis, padding excluded.
    float RunLength(Axis axis, int cells) const;

    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

} // namespace engine
