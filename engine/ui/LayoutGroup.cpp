/*
 * Turns padding and alignment into child positions, and marks the layout only when a setting
 * really changes.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::SetPadding(Padding padding) {
    if (padding != _padding) {
        _padding = padding;
        MarkLayoutForRebuild();
    }
}

void LayoutGroup::SetChildAlignment(Alignment alignment) {
    if (alignment != _childAlignment) {
        _childAlignment = alignment;
        MarkLayoutForRebuild();
    }
}

float LayoutGroup::AlignmentFraction(Axis axis) const {
    return axis == Axis::Horizontal ? HorizontalFraction(_childAlignment) : VerticalFraction(_childAlignment);
}

float LayoutGroup::StartOffset(Axis axis, float requiredSpace) const {
    bool horizontal = axis == Axis::Horizontal;
    float paddingTotal = horizontal ? _padding.Horizontal() : _padding.Vertical();
    // Negative when the content overflows. With width 100, padding 10 on both sides and content
    // 40, the surplus is 40; a fraction of 0.5 then gives a start of 30.
    float surplus = Along(rectTransform().Size(), axis) - (requiredSpace + paddingTotal);
    return (horizontal ? _padding.left : _padding.top) + surplus * AlignmentFraction(axis);
}

void LayoutGroup::PlaceChild(RectTransform& child, Axis axis, float position) {
    PlaceChild(child, axis, position, Along(child.Size(), axis));
}

void LayoutGroup::PlaceChild(RectTransform& child, Axis axis, float position, float size) {
    // Measured from the parent's upper-left corner: x grows rightwards, y downwards.
    if (axis == Axis::Horizontal) {
        child.DriveAxis(axis, 0.0f, size, position + size * child.pivot().x);
    } else {
        // The anchor is the top edge and y grows upwards, hence the minus signs: position 10, size
        // 20 and pivot 0.5 give -20.
        child.DriveAxis(axis, 1.0f, size, -position - size * (1.0f - child.pivot().y));
    }
}

} // namespace engine
