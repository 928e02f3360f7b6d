#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class RenderBackend;
class Texture;
} // namespace engine

namespace engine::testing {

// Renders the backend's present frame to a PNG file and decodes the file again, so a test checks the pixels
// a screenshot really holds.
std::shared_ptr<Texture> CaptureFrame(RenderBackend& backend, const std::filesystem::path& file);

// Whether the file starts with the PNG signature.
bool HasPngSignature(const std::filesystem::path& file);

} // namespace engine::testing
