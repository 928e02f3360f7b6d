/*
 * Builds clips that keep their encoded bytes and a length worked out from the headers, without
 * decoding a sample. FromFile reads the bytes and hands them to FromBytes, which tries ReadWav and
 * then ReadOggVorbis. A reader returns nullopt when the signature is not its own, so that the next
 * one can try, and throws when the signature fits but the contents are unusable. FromBytes
 * rethrows such an error with the clip's name added.
 */
#include "engine/audio/AudioClip.h"

#include "engine/io/BinaryFile.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace engine {

namespace {

// Atomic, so clips made on different threads still get different ids.
std::atomic<std::uint64_t> nextClipId{1};

// Shifting bytes together works on any host byte order and alignment: 44 AC 00 00 gives 0xAC44, or
// 44100. Each byte is widened first, since shifting a promoted int by 24 could reach the sign bit.
std::uint32_t Little32(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
           (std::uint32_t{bytes[3]} << 24);
}

std::uint16_t Little16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint64_t Little64(const unsigned char* bytes) {
    return std::uint64_t{Little32(bytes)} | (std::uint64_t{Little32(bytes + 4)} << 32);
}

// The length in seconds. RIFF chunks: "fmt " gives the format and its bytes per second, "data" the size of
// the samples.
std::optional<double> ReadWav(std::span<const unsigned char> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    int channels = 0;
    std::uint32_t frequency = 0;
    std::uint32_t bytesPerSecond = 0;
    std::optional<std::uint32_t> dataSize;
    std::size_t position = 12;
    // A whole 8-byte chunk header must fit, which also keeps the subtraction for the available
    // bytes from going below zero.
    while (position + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + position;
        std::uint32_t size = Little32(chunk + 4);
        // Offsets below count from the chunk's start, header included, so the 16 format bytes must
        // lie inside the file.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && position + 8 + 16 <= bytes.size()) {
            channels = Little16(chunk + 10);
            frequency = Little32(chunk + 12);
            bytesPerSecond = Little32(chunk + 16);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Writers that stream often leave the size unset; the samples then run to the end of the file.
            std::size_t available = bytes.size() - position - 8;
            dataSize = static_cast<std::uint32_t>(std::min<std::size_t>(size, available));
            // The walk ends at the samples, so a "fmt " chunk has to come before "data"; otherwise
            // the check below throws.
            break;
        }
        // Chunks are padded to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
        position += 8 + static_cast<std::size_t>(size) + (size & 1u);
    }
    if (channels <= 0 || frequency == 0 || bytesPerSecond == 0 || !dataSize) {
        throw std::runtime_error("the WAV file has no usable format or data chunk");
    }
    // For example, 176400 bytes of samples at 88200 bytes per second last 2 seconds.
    return static_cast<double>(*dataSize) / static_cast<double>(bytesPerSecond);
}

// The length in seconds. The first page carries the Vorbis identification header (channels and rate); the
// last page's granule position is the number of samples per channel in the stream.
std::optional<double> ReadOggVorbis(std::span<const unsigned char> bytes) {
    constexpr std::size_t pageHeaderSize = 27;
    if (bytes.size() < pageHeaderSize || std::memcmp(bytes.data(), "OggS", 4) != 0) {
        return std::nullopt;
    }
    // Byte 26 counts the one-byte entries of the segment table; with one entry the first packet
    // starts at 27 + 1 = 28.
    std::size_t segments = bytes[26];
    std::size_t packet = pageHeaderSize + segments;
    // The 16 bytes are the packet type (1), "vorbis" (6), the version (4), the channel count (1)
    // and the rate (4).
    if (packet + 16 > bytes.size() || bytes[packet] != 1 ||
        std::memcmp(bytes.data() + packet + 1, "vorbis", 6) != 0) {
        throw std::runtime_error("the OGG file holds no Vorbis stream");
    }
    int channels = bytes[packet + 11];
    std::uint32_t frequency = Little32(bytes.data() + packet + 12);
    if (channels <= 0 || frequency == 0) {
        throw std::runtime_error("the OGG file has a broken Vorbis header");
    }
    // Searches backwards from the last place where a whole page header fits. The decrement happens
    // in the test, so the unsigned position reaches 0 without wrapping in the body. With 96000
    // samples at 48000 Hz the result is 2 seconds.
    for (std::size_t position = bytes.size() - pageHeaderSize + 1; position-- > 0;) {
        if (std::memcmp(bytes.data() + position, "OggS", 4) == 0) {
            std::uint64_t samples = Little64(bytes.data() + position + 6);
            return static_cast<double>(samples) / static_cast<double>(frequency);
        }
    }
    throw std::runtime_error("the OGG file has no last page");
}

} // namespace

AudioClip::AudioClip(ConstructionKey, std::string name, std::vector<unsigned char> bytes, double length)
    : _id(nextClipId.fetch_add(1)), _name(std::move(name)), _bytes(std::move(bytes)), _length(length) {}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::span<const unsigned char> bytes, std::string name) {
    // The cap also keeps the size within an int, which the mixer device relies on when it decodes.
    if (bytes.size() > maximumBytes) {
        throw std::runtime_error("the sound " + name + " of " + std::to_string(bytes.size()) +
                                 " bytes is too large");
    }
    std::optional<double> length;
    try {
        length = ReadWav(bytes);
        if (!length) {
            length = ReadOggVorbis(bytes);
        }
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("the sound " + name + " cannot be read: " + error.what());
    }
    if (!length) {
        throw std::runtime_error("the sound " + name + " is neither WAV nor OGG");
    }
    // make_shared needs a public constructor, so the key is what keeps others out. The bytes are
    // copied, and the caller's buffer may go away afterwards.
    return std::make_shared<AudioClip>(ConstructionKey(), std::move(name),
                                       std::vector<unsigned char>(bytes.begin(), bytes.end()), *length);
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path) {
    return FromBytes(BinaryFile::Read(path, maximumBytes), std::filesystem::path(path).stem().string());
}

} // namespace engine
