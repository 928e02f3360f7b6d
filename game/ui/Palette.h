#pragma once

#include "engine/math/Color.h"

namespace varmo {

// The colours the interface shares: the accent of buttons and selection marks, the light panels of pop-ups
// and pages with their ink, and the shade laid over a screen behind a pop-up. A screen names the role each
// plays in it; the value lives here.
struct Palette {
    static constexpr engine::Color Accent{0.85f, 0.28f, 0.74f, 1.0f};
    static constexpr engine::Color Panel{0.98f, 0.96f, 1.0f, 1.0f};
    static constexpr engine::Color Ink{0.18f, 0.12f, 0.28f, 1.0f};
    static constexpr engine::Color Shade{0.05f, 0.03f, 0.10f, 0.72f};
};

} // namespace varmo
