#pragma once

#include "engine/ui/Alignment.h"
#include "engine/ui/Axis.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/Padding.h"

#include <span>

namespace engine {

class RectTransform;

// One child as a layout group sees it: its rect and what it asks for along the axis being laid out
// (minimum and preferred at least 0, preferred at least minimum, flexible at least 0).
struct LayoutChild {
    RectTransform* rect;
    LayoutSizes sizes;
};

// The base of the layout groups: places its active children (those not ignoring layout) inside its rect,
// less the padding, aligned by childAlignment. A group also measures what it needs from its children, which
// is what its own parent's layout and size fitters see of it. Children are placed from the upper-left
// corner, their anchors set to it; the group drives their anchors, positions and (where it controls them)
// sizes.
class LayoutGroup : public LayoutController {
public:
    using LayoutController::LayoutController;

    const Padding& padding() const { return _padding; }
    void SetPadding(Padding padding);
    Alignment childAlignment() const { return _childAlignment; }
    void SetChildAlignment(Alignment alignment);

    // What the group needs along the axis for these children, padding included.
    virtual LayoutSizes Measure(Axis axis, std::span<const LayoutChild> children) const = 0;
    // Places (and, where it controls them, sizes) the children along the axis.
    virtual void Arrange(Axis axis, std::span<const LayoutChild> children) = 0;

protected:
    // Where content of this size (padding excluded) starts along the axis, from the left or top edge.
    float StartOffset(Axis axis, float requiredSpace) const;
    float AlignmentFraction(Axis axis) const;
    // Puts a child at this distance from the left or top edge; with a size, sizes it too.
    static void PlaceChild(RectTransform& child, Axis axis, float position);
    static void PlaceChild(RectTransform& child, Axis axis, float position, float size);

private:
    Padding _padding;
    Alignment _childAlignment = Alignment::UpperLeft;
};

} // namespace engine
