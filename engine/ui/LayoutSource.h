#pragma once

namespace engine {

// What one part of an object asks of its size along one axis, in canvas units. A negative value means the
// part has no opinion; flexible is a weight for sharing out space beyond the preferred sizes.
struct LayoutSizes {
    float minimum = -1.0f;
    float preferred = -1.0f;
    float flexible = -1.0f;
};

// A component that tells layout groups and size fitters how big its object wants to be: a graphic with a
// natural size (a sprite, a text), a layout group summing its children, a layout element overriding them.
// Widths are measured first; heights are measured once the object has its width, so text can wrap to it.
// When an answer changes, the component marks the layout for a rebuild (LayoutRebuilder::MarkForRebuild).
class LayoutSource {
public:
    virtual ~LayoutSource() = default;

    virtual LayoutSizes MeasureWidth() = 0;
    virtual LayoutSizes MeasureHeight(float width) = 0;
    // Among the sources on one object, a value from a higher priority wins; equal priorities take the larger.
    virtual int LayoutPriority() const { return 0; }
};

} // namespace engine
