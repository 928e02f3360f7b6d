/*
 * Keeps one process-wide pointer to the installed device, without owning it, and falls back to a
 * silent device built on first need.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/SilentAudioDevice.h"

namespace engine {

namespace {
AudioDevice* installedDevice = nullptr;
} // namespace

AudioDevice& AudioDevice::Current() {
    if (installedDevice) {
        return *installedDevice;
    }
    static SilentAudioDevice fallback;
    return fallback;
}

void AudioDevice::SetCurrent(AudioDevice* device) {
    installedDevice = device;
}

AudioDevice::~AudioDevice() {
    // Destroying a device that is not installed leaves the installed one in place.
    if (installedDevice == this) {
        installedDevice = nullptr;
    }
}

} // namespace engine
