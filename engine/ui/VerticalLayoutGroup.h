#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

// Lays its children out in one column, top to bottom (see LinearLayoutGroup).
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    explicit VerticalLayoutGroup(GameObject& owner) : LinearLayoutGroup(owner, Axis::Vertical) {}
};

} // namespace engine
