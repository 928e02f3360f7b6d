#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

// The program's device: SDL_mixer on the default audio output. A voice owns one mixer channel; one-shots take
// any channel no voice owns that is free, and more channels are allocated when none is. Clips are decoded
// with Mix_LoadWAV_RW the first time they play and kept while the clip lives.
class MixerAudioDevice : public AudioDevice {
public:
    // Opens the audio output; throws std::runtime_error when there is none.
    MixerAudioDevice();
    ~MixerAudioDevice() override;

    Voice CreateVoice(const std::string& label) override;
    void DestroyVoice(Voice voice) override;
    void Play(Voice voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    void PlayOneShot(Voice voice, std::shared_ptr<const AudioClip> clip, float volume) override;
    void SetListenerVolume(float volume) override;
    float ListenerVolume() const override { return _listenerVolume; }

private:
    struct ChunkCloser {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct Decoded {
        std::weak_ptr<const AudioClip> clip;
        std::unique_ptr<Mix_Chunk, ChunkCloser> chunk;
    };
    struct Channel {
        Voice owner = 0; // 0: free for one-shots
        // Keeps the clip (and so its decoded chunk) alive while the channel may play it.
        std::shared_ptr<const AudioClip> clip;
    };

    Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);
    int ChannelOf(Voice voice) const;
    int FreeChannel();
    void StartOn(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume);

    std::vector<Channel> _channels;
    std::map<Voice, int> _voiceChannels;
    std::unordered_map<std::uint64_t, Decoded> _decoded;
    Voice _nextVoice = 1;
    float _listenerVolume = 1.0f;
};

} // namespace engine
