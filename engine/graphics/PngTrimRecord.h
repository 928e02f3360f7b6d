#pragma once

#include <optional>
#include <span>
#include <vector>

namespace engine {

// Where a picture stored without its transparent margins sat on its whole canvas. The content generator
// cuts the margins off and records them in a private ancillary PNG chunk, "trIM", so that a picture decodes
// at its kept size and still lines up with the other layers drawn on the same canvas. Programs that do not
// know the chunk show the kept pixels alone.
struct PngTrimRecord {
    int fullWidth = 0;
    int fullHeight = 0;
    int left = 0;
    int top = 0;

    // The record a PNG carries before its pixel data; nullopt when it has none or the bytes are no PNG.
    // Throws std::runtime_error for a damaged record (a wrong length, a value beyond an int).
    static std::optional<PngTrimRecord> Read(std::span<const unsigned char> bytes);
    // The PNG with this record put right after its header chunk; throws std::invalid_argument for bytes
    // that are no PNG.
    std::vector<unsigned char> AddTo(std::span<const unsigned char> bytes) const;
};

} // namespace engine
