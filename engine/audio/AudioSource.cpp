/*
 * Plays through a voice that Voice() takes on the first Play or PlayOneShot, and takes anew when
 * the current device has changed. The other controls go to the device holding that voice and do
 * nothing before there is one. Volume and mute are stored here as well, so settings made before
 * the first Play still apply when it starts.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

AudioSource::~AudioSource() {
    if (AudioDevice* device = Device()) {
        device->DestroyVoice(_voice);
    }
}

AudioDevice::Voice AudioSource::Voice() {
    AudioDevice& current = AudioDevice::Current();
    if (Device() != &current) {
        // The device changed (or this is the first use): the old voice went with the old device.
        _device = Ref<AudioDevice>(current);
        _voice = current.CreateVoice(gameObject().name());
    }
    return _voice;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves it playing.
    if (clip != _clip) {
        Stop();
        _clip = std::move(clip);
    }
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioDevice* device = Device()) {
        device->SetVolume(_voice, HeardVolume());
    }
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    if (AudioDevice* device = Device()) {
        // Muting only sends volume 0, so the clip runs on and unmuting picks it up further along.
        device->SetVolume(_voice, HeardVolume());
    }
}

void AudioSource::Play() {
    if (!_clip || !isActiveAndEnabled()) {
        return;
    }
    // Voice() must run before Device() is used, because it is what fills in _device.
    AudioDevice::Voice voice = Voice();
    Device()->Play(voice, _clip, _loop, HeardVolume());
}

void AudioSource::Pause() {
    if (AudioDevice* device = Device()) {
        device->Pause(_voice);
    }
}

void AudioSource::UnPause() {
    if (AudioDevice* device = Device()) {
        device->Resume(_voice);
    }
}

void AudioSource::Stop() {
    if (AudioDevice* device = Device()) {
        device->Stop(_voice);
    }
}

bool AudioSource::isPlaying() const {
    AudioDevice* device = Device();
    return device && device->IsPlaying(_voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) {
        return;
    }
    AudioDevice::Voice voice = Voice();
    // A source volume of 0.5 with a scale of 0.5 plays at 0.25; a muted source gives 0.
    Device()->PlayOneShot(voice, std::move(clip), HeardVolume() * std::clamp(volumeScale, 0.0f, 1.0f));
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine
