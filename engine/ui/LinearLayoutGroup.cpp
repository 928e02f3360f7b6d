/*
 * Lays children out in a line along the main axis and aligns each one separately across it.
 * Measuring sums the children along the line but takes the largest across it; arranging uses the
 * same child sizes, so the control and expand settings affect both alike. Space along the line
 * runs from minimum through preferred to a share of the surplus.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {
// Index into the setting arrays, where the setters put width at 0 and height at 1; the axis values
// must match that order.
int Index(Axis axis) {
    return static_cast<int>(axis);
}
} // namespace

LinearLayoutGroup::LinearLayoutGroup(GameObject& owner, Axis mainAxis)
    : LayoutGroup(owner), _mainAxis(mainAxis) {}

void LinearLayoutGroup::SetSpacing(float spacing) {
    if (spacing != _spacing) {
        _spacing = spacing;
        MarkLayoutForRebuild();
    }
}

void LinearLayoutGroup::SetChildControlSize(bool width, bool height) {
    _control[0] = width;
    _control[1] = height;
    MarkLayoutForRebuild();
}

void LinearLayoutGroup::SetChildForceExpand(bool width, bool height) {
    _forceExpand[0] = width;
    _forceExpand[1] = height;
    MarkLayoutForRebuild();
}

LayoutSizes LinearLayoutGroup::ChildSizes(const LayoutChild& child, Axis axis) const {
    LayoutSizes sizes = child.sizes;
    if (!_control[Index(axis)]) {
        float size = Along(child.rect->Size(), axis);
        // A child whose size isn't controlled counts with its present size as both minimum and
        // preferred, so it never shrinks in the sums.
        sizes = {size, size, 0.0f};
    }
    if (_forceExpand[Index(axis)]) {
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

LayoutSizes LinearLayoutGroup::Measure(Axis axis, std::span<const LayoutChild> children) const {
    float paddingTotal = axis == Axis::Horizontal ? padding().Horizontal() : padding().Vertical();
    LayoutSizes total{paddingTotal, paddingTotal, 0.0f};
    bool alongMain = axis == _mainAxis;
    for (const LayoutChild& child : children) {
        LayoutSizes sizes = ChildSizes(child, axis);
        if (alongMain) {
            total.minimum += sizes.minimum + _spacing;
            total.preferred += sizes.preferred + _spacing;
            total.flexible += sizes.flexible;
        } else {
            total.minimum = std::max(total.minimum, sizes.minimum + paddingTotal);
            total.preferred = std::max(total.preferred, sizes.preferred + paddingTotal);
            total.flexible = std::max(total.flexible, sizes.flexible);
        }
    }
    if (alongMain && !children.empty()) {
        // The loop adds a spacing after every child, one more than there are gaps. Children of 30
        // and 50 with spacing 10 sum to 100, corrected here to 90.
        total.minimum -= _spacing;
        total.preferred -= _spacing;
    }
    total.preferred = std::max(total.preferred, total.minimum);
    return total;
}

void LinearLayoutGroup::Arrange(Axis axis, std::span<const LayoutChild> children) {
    if (axis == _mainAxis) {
        ArrangeAlong(axis, children);
    } else {
        ArrangeAcross(axis, children);
    }
}

void LinearLayoutGroup::ArrangeAcross(Axis axis, std::span<const LayoutChild> children) {
    float size = Along(rectTransform().Size(), axis);
    float inner = size - (axis == Axis::Horizontal ? padding().Horizontal() : padding().Vertical());
    bool control = _control[Index(axis)];
    for (const LayoutChild& child : children) {
        LayoutSizes sizes = ChildSizes(child, axis);
        // A flexible child may fill the inner space, others stop at their preferred size. With
        // inner 80, minimum 20 and preferred 50, they get 80 and 50.
        float space = std::clamp(inner, sizes.minimum, sizes.flexible > 0.0f ? size : sizes.preferred);
        float start = StartOffset(axis, space);
        if (control) {
            PlaceChild(*child.rect, axis, start, space);
        } else {
            float offsetInCell = (space - Along(child.rect->Size(), axis)) * AlignmentFraction(axis);
            PlaceChild(*child.rect, axis, start + offsetInCell);
        }
    }
}

void LinearLayoutGroup::ArrangeAlong(Axis axis, std::span<const LayoutChild> children) {
    float size = Along(rectTransform().Size(), axis);
    float paddingTotal = axis == Axis::Horizontal ? padding().Horizontal() : padding().Vertical();
    LayoutSizes total = Measure(axis, children);
    float position = axis == Axis::Horizontal ? padding().left : padding().top;
    float flexibleShare = 0.0f;
    float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        if (total.flexible == 0.0f) {
            // The measured total includes padding, which StartOffset adds itself, so it is taken
            // off first.
            position = StartOffset(axis, total.preferred - paddingTotal);
        } else {
            // Space per unit of flexible weight: size 300, preferred 200 and total weight 2 give
            // 50.
            flexibleShare = surplus / total.flexible;
        }
    }
    float towardsPreferred = 0.0f;
    if (total.minimum != total.preferred) {
        // How far children grow from minimum to preferred. With totals of 100 and 200 and size 150
        // it is 0.5, so a child asking for 40 to 80 gets 60. Below the total minimum it stays 0
        // and the line overflows.
        towardsPreferred = std::clamp((size - total.minimum) / (total.preferred - total.minimum), 0.0f, 1.0f);
    }
    bool control = _control[Index(axis)];
    for (const LayoutChild& child : children) {
        LayoutSizes sizes = ChildSizes(child, axis);
        float childSize = sizes.minimum + (sizes.preferred - sizes.minimum) * towardsPreferred +
                          sizes.flexible * flexibleShare;
        if (control) {
            PlaceChild(*child.rect, axis, position, childSize);
        } else {
            // The child keeps its size and is aligned within its cell, so its share of extra space
            // becomes room around it.
            float offsetInCell = (childSize - Along(child.rect->Size(), axis)) * AlignmentFraction(axis);
            PlaceChild(*child.rect, axis, position + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so the next child starts after any
        // room left around this one.
        position += childSize + _spacing;
    }
}

} // namespace engine
