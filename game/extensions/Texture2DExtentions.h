#pragma once

#include "engine/graphics/Texture.h"

#include <memory>
#include <string>

namespace varmo {

// Loads a picture saved on the device (a downloaded art-progress file) as a texture whose sides are
// multiples of 4, the block size that compressed texture formats need.
class Texture2DExtentions {
public:
    // Reads and decodes the file into opaque RGB pixels (alpha is dropped). When a side is not a multiple of
    // 4, only the lower-left block with the largest such sides is kept. Throws std::runtime_error for a file
    // that cannot be read or decoded, and std::invalid_argument for an image under 4 pixels on a side.
    static std::shared_ptr<engine::Texture> ConvertToNewTexture(const std::string& path);
};

} // namespace varmo
