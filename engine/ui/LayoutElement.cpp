/*
 * Stores the sizes, priority and ignore flag that an object reports to layout. Each setter marks
 * the layout for a rebuild, even when the value stays the same.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

LayoutElement::LayoutElement(GameObject& owner) : Behaviour(owner) {
    RectTransform::Of(owner);
}

void LayoutElement::Changed() {
    LayoutRebuilder::MarkForRebuild(RectTransform::Of(gameObject()));
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    _ignoreLayout = ignore;
    Changed();
}

void LayoutElement::SetMinimumSize(float width, float height) {
    // A negative value is stored as it is; the rebuilder skips it when combining sizes, so other
    // sources decide.
    _width.minimum = width;
    _height.minimum = height;
    Changed();
}

void LayoutElement::SetPreferredSize(float width, float height) {
    _width.preferred = width;
    _height.preferred = height;
    Changed();
}

void LayoutElement::SetFlexibleSize(float width, float height) {
    _width.flexible = width;
    _height.flexible = height;
    Changed();
}

void LayoutElement::SetLayoutPriority(int priority) {
    _priority = priority;
    Changed();
}

} // namespace engine
