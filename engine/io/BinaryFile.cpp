/*
 * Reads a file in one go, measuring it first so that the cap is checked before the buffer is
 * allocated.
 */
#include "engine/io/BinaryFile.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace engine {

std::vector<unsigned char> BinaryFile::Read(const std::string& path, std::size_t maximumBytes) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        throw std::runtime_error("the file " + path + " cannot be opened");
    }
    // The stream was opened at its end, so the position is the size. A failed tellg gives -1,
    // which becomes the largest 64-bit value and is refused by any smaller cap.
    auto size = static_cast<std::uint64_t>(file.tellg());
    if (size > maximumBytes) {
        throw std::runtime_error("the file " + path + " of " + std::to_string(size) + " bytes is too large");
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        throw std::runtime_error("the file " + path + " cannot be read");
    }
    return bytes;
}

} // namespace engine
