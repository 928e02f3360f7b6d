#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace varmo {

// The white shapes the chapter's text boxes are drawn with, tinted by their images: a rounded box for
// 9-slicing and a disc. Made once in memory and shared while something shows them.
class DialogShapes {
public:
    // A rounded rectangle with its corner radius as the 9-slice border.
    static std::shared_ptr<engine::Sprite> RoundedBox();
    static std::shared_ptr<engine::Sprite> Disc();
};

} // namespace varmo
