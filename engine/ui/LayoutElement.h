#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutSource.h"

namespace engine {

// Overrides what layout sees of its object: any size set here (not negative) wins over what the object's
// graphics and layout group report, as it has the higher priority. With ignoreLayout the object is left
// out of its parent's layout group altogether (a badge placed by hand over a laid-out row).
class LayoutElement : public Behaviour, public LayoutSource {
public:
    explicit LayoutElement(GameObject& owner);

    bool ignoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore);
    // Negative values unset a size.
    void SetMinimumSize(float width, float height);
    void SetPreferredSize(float width, float height);
    void SetFlexibleSize(float width, float height);
    void SetLayoutPriority(int priority);

    LayoutSizes MeasureWidth() override { return _width; }
    LayoutSizes MeasureHeight(float) override { return _height; }
    int LayoutPriority() const override { return _priority; }

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Changed();

    bool _ignoreLayout = false;
    LayoutSizes _width;
    LayoutSizes _height;
    int _priority = 1;
};

} // namespace engine
