#pragma once

#include "engine/core/Behaviour.h"

#include <cstdint>
#include <vector>

namespace engine {

class RectTransform;

// A component that sets sizes or positions from layout: a layout group for its children, a size fitter for
// its own object. While enabled it is watched for changes of the children below it (added, removed,
// reordered, activated), which mark its layout for a rebuild.
class LayoutController : public Behaviour {
public:
    explicit LayoutController(GameObject& owner);

    RectTransform& rectTransform() const { return _rectTransform; }
    // Asks for a rebuild of the layout this controller takes part in.
    void MarkLayoutForRebuild();

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled controller (engine use: the rebuilder polls their hierarchies).
    static const std::vector<LayoutController*>& Enabled();
    // True once when the hierarchy below changed since the last call.
    bool TakeHierarchyChange();

private:
    RectTransform& _rectTransform;
    std::uint64_t _seenHierarchyVersion = 0;
    bool _hierarchySeen = false;
};

} // namespace engine
