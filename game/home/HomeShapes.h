#pragma once

#include "engine/math/Color.h"
#include "game/ui/Palette.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace varmo {

// The white shapes the home screen's cards, buttons, badges and tab marks are drawn with, tinted by their
// images, and the two colours of a tab mark. Made once in memory and shared while something shows them.
class HomeShapes {
public:
    // A selected category or season tab, and one that is not.
    static constexpr engine::Color SelectedColor = Palette::Accent;
    static constexpr engine::Color NotSelectedColor{0.1f, 0.1f, 0.1f, 1.0f};

    // A rounded rectangle for 9-slicing; its corner radius (cornerRadius canvas units) is the border.
    static std::shared_ptr<engine::Sprite> RoundedBox();
    static constexpr float cornerRadius = 20.0f;
    // A round shape for 9-slicing into pills (badges, buttons) at least pillHeight high.
    static std::shared_ptr<engine::Sprite> Pill();
    static constexpr float pillHeight = 48.0f;
    // A dark fade from clear at the top to opaque at the bottom, stretched over the foot of a picture.
    static std::shared_ptr<engine::Sprite> BottomShade();
};

} // namespace varmo
