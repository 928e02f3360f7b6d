#pragma once

#include "engine/ui/Axis.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutSource.h"

namespace engine {

// Sizes its own object, along each axis it fits, to the minimum or preferred size of what is on the object
// (its layout group, its graphics, a layout element), keeping the anchors. A panel that grows with its text.
// It can be switched off and on again: while disabled it leaves the size as it is.
class ContentSizeFitter : public LayoutController {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };

    using LayoutController::LayoutController;

    Fit horizontalFit() const { return _fit[0]; }
    Fit verticalFit() const { return _fit[1]; }
    void SetHorizontalFit(Fit fit);
    void SetVerticalFit(Fit fit);
    bool Fits(Axis axis) const { return _fit[static_cast<int>(axis)] != Fit::Unconstrained; }

    // Applies the fit along one axis, given what the object asks for (engine use: the layout rebuilder).
    void Apply(Axis axis, const LayoutSizes& sizes);

private:
    Fit _fit[2] = {Fit::Unconstrained, Fit::Unconstrained};
};

} // namespace engine
