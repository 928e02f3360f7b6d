#pragma once

#include <cstdint>
#include <cstring>
#include <span>

namespace engine::png {

inline constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, then the header chunk: its length, type, 13 bytes of data and checksum.
inline constexpr std::size_t headerEnd = sizeof signature + 12 + 13;

// PNG numbers are big-endian.
inline std::uint32_t ReadUint32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// The bytes start with a PNG's signature and header chunk.
inline bool StartsWithHeader(std::span<const unsigned char> bytes) {
    return bytes.size() >= headerEnd && std::memcmp(bytes.data(), signature, sizeof signature) == 0 &&
           std::memcmp(bytes.data() + 12, "IHDR", 4) == 0;
}

} // namespace engine::png
