#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Clips everything below its object to the object's rect (the axis-aligned bounds in canvas units when
// rotated): nothing outside is drawn and no pointer hit lands outside. The object's own graphics are not
// clipped. A scroll view's viewport carries one.
class RectMask : public Behaviour {
public:
    using Behaviour::Behaviour;
};

} // namespace engine
