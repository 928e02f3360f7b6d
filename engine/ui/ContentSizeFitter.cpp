/*
 * Keeps one fit per axis; the setters request a rebuild, and Apply resizes the rect from given
 * sizes.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(Fit fit) {
    _fit[0] = fit;
    MarkLayoutForRebuild();
}

void ContentSizeFitter::SetVerticalFit(Fit fit) {
    _fit[1] = fit;
    MarkLayoutForRebuild();
}

void ContentSizeFitter::Apply(Axis axis, const LayoutSizes& sizes) {
    // Axis values index the array: horizontal 0, vertical 1.
    Fit fit = _fit[static_cast<int>(axis)];
    if (fit == Fit::Unconstrained) {
        return;
    }
    rectTransform().SetSizeWithCurrentAnchors(axis, fit == Fit::MinSize ? sizes.minimum : sizes.preferred);
}

} // namespace engine
