/*
 * Lets tests inspect screenshots as files, by decoding a saved frame again or by comparing the
 * first eight bytes.
 */
#include "engine/support/FrameCapture.h"

#include "engine/graphics/Texture.h"
#include "engine/render/RenderBackend.h"

#include <cstring>
#include <fstream>

namespace engine::testing {

std::shared_ptr<Texture> CaptureFrame(RenderBackend& backend, const std::filesystem::path& file) {
    backend.SaveScreenshot(file.string());
    return Texture::FromFile(file.string());
}

bool HasPngSignature(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    char signature[8] = {};
    input.read(signature, sizeof signature);
    // A missing or shorter file leaves the count below 8 and gives false.
    return input.gcount() == 8 && std::memcmp(signature, "\x89PNG\r\n\x1a\n", 8) == 0;
}

} // namespace engine::testing
