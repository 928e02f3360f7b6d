#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound to play: WAV or OGG Vorbis bytes, kept encoded and decoded by the device that plays it (SDL_mixer's
// Mix_LoadWAV_RW in the program). Its length comes from the file's headers when it is loaded, so silent
// playback in tests ends when real playback would. Sound files may come from downloads, so they are checked
// and capped in size.
class AudioClip {
public:
    static constexpr std::size_t maximumBytes = 64u * 1024u * 1024u;

    // Throws std::runtime_error for data that is no WAV or OGG Vorbis file, has broken headers or is too
    // large.
    static std::shared_ptr<AudioClip> FromBytes(std::span<const unsigned char> bytes, std::string name);
    // Named after the file without its folder and extension; throws std::runtime_error.
    static std::shared_ptr<AudioClip> FromFile(const std::string& path);

    // Only FromBytes can make the key, so every clip has checked headers.
    class ConstructionKey {
        friend class AudioClip;
        ConstructionKey() = default;
    };
    AudioClip(ConstructionKey, std::string name, std::vector<unsigned char> bytes, double length);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return _name; }
    // Seconds.
    double Length() const { return _length; }
    std::span<const unsigned char> Bytes() const { return _bytes; }
    // Unique for the process's life; devices key their decoded copies by it.
    std::uint64_t Id() const { return _id; }

private:
    std::uint64_t _id;
    std::string _name;
    std::vector<unsigned char> _bytes;
    double _length;
};

} // namespace engine
