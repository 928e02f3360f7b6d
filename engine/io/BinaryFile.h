#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Reads whole files of assets (images, sounds, fonts) into memory, refusing any larger than a cap before
// reading a byte of them.
class BinaryFile {
public:
    // Throws std::runtime_error when the file cannot be opened or read or is larger than maximumBytes.
    static std::vector<unsigned char> Read(const std::string& path, std::size_t maximumBytes);
};

} // namespace engine
