/*
 * Reads and writes the chunk that tells where a trimmed picture sat on its canvas. Reading walks
 * the PNG chunk by chunk from the signature and gives up at the first pixel data, so the record
 * has to come earlier; AddTo meets that by inserting it straight after the header. Both sides use
 * four big-endian 32-bit numbers in the order full width, full height, left, top.
 */
#include "engine/graphics/PngTrimRecord.h"

#include "engine/graphics/PngBytes.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <zlib.h>

namespace engine {
namespace {

constexpr char chunkType[4] = {'t', 'r', 'I', 'M'};
constexpr std::size_t chunkOverhead = 12; // length, type and checksum
constexpr std::size_t recordLength = 16;

void WriteBigEndian(std::uint32_t value, std::vector<unsigned char>& out) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

} // namespace

std::optional<PngTrimRecord> PngTrimRecord::Read(std::span<const unsigned char> bytes) {
    if (!png::StartsWithHeader(bytes)) {
        return std::nullopt;
    }
    std::size_t at = sizeof png::signature;
    // The subtraction cannot wrap: at starts inside the checked header and moves only past chunks
    // found to fit, so it stays within the size.
    while (bytes.size() - at >= chunkOverhead) {
        const std::uint32_t length = png::ReadUint32(bytes.data() + at);
        const unsigned char* type = bytes.data() + at + 4;
        // The length comes from the file, so it is compared with the bytes left after the overhead
        // before it is used to read or to advance.
        if (std::memcmp(type, "IDAT", 4) == 0 || length > bytes.size() - at - chunkOverhead) {
            return std::nullopt;
        }
        if (std::memcmp(type, chunkType, sizeof chunkType) == 0) {
            if (length != recordLength) {
                throw std::runtime_error("the picture's trim record holds " + std::to_string(length) +
                                         " bytes, not 16");
            }
            const unsigned char* data = type + 4;
            constexpr std::uint32_t most = std::numeric_limits<int>::max();
            const std::uint32_t values[4] = {png::ReadUint32(data), png::ReadUint32(data + 4),
                                             png::ReadUint32(data + 8), png::ReadUint32(data + 12)};
            // Checked while still unsigned, since a value above the int maximum would not survive
            // the casts below.
            for (std::uint32_t value : values) {
                if (value > most) {
                    throw std::runtime_error("the picture's trim record is out of range");
                }
            }
            return PngTrimRecord{static_cast<int>(values[0]), static_cast<int>(values[1]),
                                 static_cast<int>(values[2]), static_cast<int>(values[3])};
        }
        at += chunkOverhead + length;
    }
    return std::nullopt;
}

std::vector<unsigned char> PngTrimRecord::AddTo(std::span<const unsigned char> bytes) const {
    if (!png::StartsWithHeader(bytes)) {
        throw std::invalid_argument("not a PNG");
    }
    // Type and data are gathered apart from the length, because the checksum covers those two but
    // not the length.
    std::vector<unsigned char> chunk(chunkType, chunkType + sizeof chunkType);
    for (int value : {fullWidth, fullHeight, left, top}) {
        WriteBigEndian(static_cast<std::uint32_t>(value), chunk);
    }
    // A PNG that already has a record keeps it further on; Read returns the first it meets, which
    // is the new one.
    std::vector<unsigned char> out(bytes.begin(), bytes.begin() + png::headerEnd);
    WriteBigEndian(recordLength, out);
    out.insert(out.end(), chunk.begin(), chunk.end());
    // The checksum PNG chunks end with, over the chunk's type and data.
    WriteBigEndian(static_cast<std::uint32_t>(crc32(0L, chunk.data(), static_cast<uInt>(chunk.size()))), out);
    out.insert(out.end(), bytes.begin() + png::headerEnd, bytes.end());
    return out;
}

} // namespace engine
