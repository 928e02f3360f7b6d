/*
 * Passes the listener volume through to whichever device is current and stores nothing itself, so
 * the value belongs to that device.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioDevice.h"

#include <algorithm>

namespace engine {

float AudioListener::Volume() {
    return AudioDevice::Current().ListenerVolume();
}

void AudioListener::SetVolume(float volume) {
    AudioDevice::Current().SetListenerVolume(std::clamp(volume, 0.0f, 1.0f));
}

} // namespace engine
