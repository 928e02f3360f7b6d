#pragma once

#include "Sound.h"

#include <filesystem>

// Writes a clip as a 16-bit PCM mono WAV file, the format every audio back end reads.
class WaveFile {
public:
    // Throws std::runtime_error when the file cannot be written.
    static void Save(const Sound& sound, const std::filesystem::path& file);
};
