#pragma once

#include "engine/async/AsyncOwner.h"

#include <memory>
#include <string>

namespace engine {

class AudioClip;

// Where audio sources are heard. Each source plays on a voice of its own; one-shots overlap the voice's clip.
// Volumes arrive final (the source's volume with its mute applied); the listener volume scales everything.
// The program plays through SDL_mixer; tests and headless runs use a silent device that records the calls.
class AudioDevice : public AsyncOwner {
public:
    using Voice = int;

    // The device installed with SetCurrent, or a silent one when none is.
    static AudioDevice& Current();
    // Null goes back to the silent one. A device uninstalls itself when it is destroyed.
    static void SetCurrent(AudioDevice* device);

    ~AudioDevice() override;

    // The label names the voice in records and logs (the source's object name).
    virtual Voice CreateVoice(const std::string& label) = 0;
    virtual void DestroyVoice(Voice voice) = 0;
    // Plays the clip from its start, replacing what the voice played.
    virtual void Play(Voice voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) = 0;
    virtual void Pause(Voice voice) = 0;
    virtual void Resume(Voice voice) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    // Playing and not paused; a clip that does not loop stops playing at its end.
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual void PlayOneShot(Voice voice, std::shared_ptr<const AudioClip> clip, float volume) = 0;
    virtual void SetListenerVolume(float volume) = 0;
    virtual float ListenerVolume() const = 0;
};

} // namespace engine
