/*
 * Decodes a picture, then copies a cropped block of it row by row into a new texture that keeps
 * the decoded one's name.
 */
#include "game/extensions/Texture2DExtentions.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace varmo {

std::shared_ptr<engine::Texture> Texture2DExtentions::ConvertToNewTexture(const std::string& path) {
    std::shared_ptr<engine::Texture> decoded = engine::Texture::FromFile(path);
    // Integer division rounds each side down to a multiple of 4: 1023 x 770 becomes 1020 x 768,
    // and copying starts at row 2.
    const int width = decoded->Width() / 4 * 4;
    const int height = decoded->Height() / 4 * 4;
    // Rows run from the top, so the lower-left block starts below the rows that are cut.
    const int firstRow = decoded->Height() - height;
    const auto source = decoded->Pixels();
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int row = firstRow; row < decoded->Height(); ++row) {
        // The row offset uses the decoded width, not the cropped one, because the source rows
        // still hold the columns being cut.
        const std::size_t rowStart =
            static_cast<std::size_t>(row) * static_cast<std::size_t>(decoded->Width()) * 4;
        for (int column = 0; column < width; ++column) {
            const std::size_t pixel = rowStart + static_cast<std::size_t>(column) * 4;
            pixels.insert(pixels.end(), {source[pixel], source[pixel + 1], source[pixel + 2], 255});
        }
    }
    return std::make_shared<engine::Texture>(width, height, std::move(pixels), decoded->Name());
}

} // namespace varmo
