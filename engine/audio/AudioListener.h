#pragma once

namespace engine {

// The ear of the game: one volume over every sound (0 mutes, 1 is full), held by the current audio device.
class AudioListener {
public:
    static float Volume();
    // Clamped to [0, 1].
    static void SetVolume(float volume);
};

} // namespace engine
