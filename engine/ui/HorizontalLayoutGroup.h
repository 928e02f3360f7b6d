#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

// Lays its children out in one row, left to right (see LinearLayoutGroup).
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    explicit HorizontalLayoutGroup(GameObject& owner) : LinearLayoutGroup(owner, Axis::Horizontal) {}
};

} // namespace engine
