#pragma once

#include "engine/core/Ref.h"

#include <string_view>

namespace engine {
class Image;
}

namespace varmo {

// Puts a picture of the open chapter, named by its content key, on an interface image. With no such picture
// (an empty key, a key the chapter did not load) the image draws nothing, where an image without a sprite
// would draw a plain rectangle.
class ChapterPicture {
public:
    static void Show(const engine::Ref<engine::Image>& image, std::string_view key);
};

} // namespace varmo
