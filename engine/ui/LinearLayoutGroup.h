#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in one line along a main axis with spacing between them; the shared workings of the horizontal
// and vertical groups. Along each axis the group either controls the children's sizes (from what they ask
// for: minimum when space is short, preferred, then extra space shared by flexible weight) or leaves their
// sizes alone and only positions them. Force-expand gives every child a flexible weight of at least 1, so
// extra space is shared out (as size when controlled, as room around the child when not).
class LinearLayoutGroup : public LayoutGroup {
public:
    LinearLayoutGroup(GameObject& owner, Axis mainAxis);

    float spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    bool childControlWidth() const { return _control[0]; }
    bool childControlHeight() const { return _control[1]; }
    void SetChildControlSize(bool width, bool height);
    bool childForceExpandWidth() const { return _forceExpand[0]; }
    bool childForceExpandHeight() const { return _forceExpand[1]; }
    void SetChildForceExpand(bool width, bool height);

    LayoutSizes Measure(Axis axis, std::span<const LayoutChild> children) const override;
    void Arrange(Axis axis, std::span<const LayoutChild> children) override;

private:
    // What one child counts for along the axis under the control and expand settings.
    LayoutSizes ChildSizes(const LayoutChild& child, Axis axis) const;
    void ArrangeAcross(Axis axis, std::span<const LayoutChild> children);
    void ArrangeAlong(Axis axis, std::span<const LayoutChild> children);

    Axis _mainAxis;
    float _spacing = 0.0f;
    bool _control[2] = {true, true};
    bool _forceExpand[2] = {true, true};
};

} // namespace engine
