/*
 * Serialises a clip as a 44-byte header followed by signed 16-bit samples. The sizes follow from
 * the sample count, so the header is complete before any sample is written.
 */
#include "WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace {

// Shifting puts the lowest byte first whatever the machine's own byte order: 22050 in 4 bytes
// becomes hex 22 56 00 00.
void WriteLittleEndian(std::ofstream& stream, std::uint32_t value, int bytes) {
    for (int index = 0; index < bytes; ++index) {
        stream.put(static_cast<char>((value >> (8 * index)) & 0xff));
    }
}

} // namespace

void WaveFile::Save(const Sound& sound, const std::filesystem::path& file) {
    std::ofstream stream(file, std::ios::binary);
    if (!stream) {
        throw std::runtime_error("cannot write " + file.string());
    }
    const std::uint32_t bytesPerSample = 2;
    auto dataBytes = static_cast<std::uint32_t>(sound.Samples().size() * bytesPerSample);
    stream.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, and 44 - 8 is 36.
    WriteLittleEndian(stream, 36 + dataBytes, 4);
    stream.write("WAVEfmt ", 8);
    WriteLittleEndian(stream, 16, 4); // format chunk size
    WriteLittleEndian(stream, 1, 2);  // PCM
    WriteLittleEndian(stream, 1, 2);  // mono
    WriteLittleEndian(stream, Sound::SampleRate, 4);
    // Bytes per second: 22050 * 2 = 44100.
    WriteLittleEndian(stream, Sound::SampleRate * bytesPerSample, 4);
    WriteLittleEndian(stream, bytesPerSample, 2);
    WriteLittleEndian(stream, 16, 2);
    stream.write("data", 4);
    WriteLittleEndian(stream, dataBytes, 4);
    for (float sample : sound.Samples()) {
        // Clamped first, as a louder mix would not fit 16 bits; 1 becomes 32767 and -1 becomes
        // -32767.
        auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        WriteLittleEndian(stream, static_cast<std::uint16_t>(value), 2);
    }
    // Failed writes only set the stream state, so this one check covers the writes above.
    if (!stream) {
        throw std::runtime_error("cannot write " + file.string());
    }
}
