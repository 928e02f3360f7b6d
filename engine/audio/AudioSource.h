#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {

class AudioClip;

// Plays a clip on its object: looping or once, at a volume, muted or not, paused and resumed, plus one-shots
// that overlap it. It plays on the current audio device, on a voice of its own taken when it first plays.
// Disabling or destroying the source stops it.
class AudioSource : public Behaviour {
public:
    using Behaviour::Behaviour;
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
    // A new clip stops what was playing; Play starts it.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool loop() const { return _loop; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { _loop = loop; }
    float volume() const { return _volume; }
    // Clamped to [0, 1]; heard at once.
    void SetVolume(float volume);
    bool mute() const { return _mute; }
    void SetMute(bool mute);

    // Plays the clip from its start (nothing without a clip, or while the source is disabled).
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Playing and not paused; a clip that does not loop stops playing at its end.
    bool isPlaying() const;
    // Plays another clip over this one, at the source's volume times the scale.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    void OnDisable() override;

private:
    AudioDevice* Device() const { return _device.Get(); }
    // The voice on the current device, taken on first use.
    AudioDevice::Voice Voice();
    float HeardVolume() const { return _mute ? 0.0f : _volume; }

    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    float _volume = 1.0f;
    bool _mute = false;
    Ref<AudioDevice> _device;
    AudioDevice::Voice _voice = 0;
};

} // namespace engine
