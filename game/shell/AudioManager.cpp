/*
 * Turns the stored sound setting into the audio listener's volume once, in Awake; a setting
 * changed after that is not picked up here.
 */
#include "game/shell/AudioManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "game/datasets/PlayerPrefsHandler.h"

namespace varmo {

AudioManager& AudioManager::Create(engine::GameObject& parent) {
    return engine::GameObject::Create("AudioManager", &parent).AddComponent<AudioManager>();
}

void AudioManager::Awake() {
    engine::AudioListener::SetVolume(
        static_cast<float>(PlayerPrefsHandler::Store().GetInt(PlayerPrefsHandler::SOUND_INT, 1)));
}

} // namespace varmo
