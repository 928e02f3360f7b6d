/*
 * Plays clips through SDL_mixer by mapping voices to mixer channels. A voice owns one channel from
 * CreateVoice to DestroyVoice, while a one-shot borrows a channel that has no owner and is not
 * playing. Both kinds start in StartOn, which gets decoded sound from ChunkOf, a cache keyed by
 * clip id that drops entries whose clip is gone. _channels is indexed by mixer channel number, so
 * it is resized together with the mixer's own channels.
 */
#include "engine/audio/MixerAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

constexpr int outputFrequency = 48000;
constexpr int outputChunkSize = 2048;
constexpr int channelsPerGrowth = 8;

// Rounds to the mixer's whole steps, where MIX_MAX_VOLUME is 128: 0.5 becomes 64.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

void MixerAudioDevice::ChunkCloser::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

MixerAudioDevice::MixerAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw std::runtime_error(std::string("no audio output: ") + SDL_GetError());
    }
    if (Mix_OpenAudio(outputFrequency, AUDIO_S16SYS, 2, outputChunkSize) != 0) {
        // The message is copied before the subsystem closes, since later SDL calls can replace it.
        // The subsystem is closed by hand because a constructor that throws gets no destructor
        // call.
        std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("the audio output cannot be opened: " + reason);
    }
    _channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(channelsPerGrowth)));
}

MixerAudioDevice::~MixerAudioDevice() {
    // Channel -1 means all of them. Playback has to stop before the chunks are freed, and the
    // chunks are freed while the mixer is still open.
    Mix_HaltChannel(-1);
    _channels.clear();
    _decoded.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
    // Each lookup first frees the decoded sound of clips that no longer exist, so the cache does
    // not grow with every clip ever played.
    std::erase_if(_decoded, [](const auto& entry) { return entry.second.clip.expired(); });
    auto found = _decoded.find(clip->Id());
    if (found != _decoded.end()) {
        return found->second.chunk.get();
    }
    std::span<const unsigned char> bytes = clip->Bytes();
    // The encoded bytes are read in place, and the final 1 has the mixer close the reader. A
    // failed decode is not cached, so the next play tries and logs again.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) {
        Log::Error("The sound " + clip->Name() + " cannot be decoded: " + Mix_GetError());
        return nullptr;
    }
    _decoded.emplace(clip->Id(), Decoded{clip, std::unique_ptr<Mix_Chunk, ChunkCloser>(chunk)});
    return chunk;
}

// Gives -1 for an unknown voice, including the 0 that CreateVoice returns on failure, which turns
// the controls below into no-ops.
int MixerAudioDevice::ChannelOf(Voice voice) const {
    auto found = _voiceChannels.find(voice);
    return found == _voiceChannels.end() ? -1 : found->second;
}

int MixerAudioDevice::FreeChannel() {
    for (std::size_t channel = 0; channel < _channels.size(); ++channel) {
        // Having no owner is not enough, because a one-shot plays on a channel without owning it.
        if (_channels[channel].owner == 0 && !Mix_Playing(static_cast<int>(channel))) {
            return static_cast<int>(channel);
        }
    }
    // When all 8 channels are taken, this asks for 16 and returns 8, the first new index. If the
    // mixer grants no more, the result is -1.
    int first = static_cast<int>(_channels.size());
    _channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(first + channelsPerGrowth)));
    return first < static_cast<int>(_channels.size()) ? first : -1;
}

void MixerAudioDevice::StartOn(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop,
                               float volume) {
    // Halting comes first: the channel's recorded clip is replaced next, and ChunkOf may then free
    // the chunk of an expired clip.
    Mix_HaltChannel(channel);
    _channels[static_cast<std::size_t>(channel)].clip = clip;
    Mix_Chunk* chunk = clip ? ChunkOf(clip) : nullptr;
    if (!chunk) {
        return;
    }
    // A channel keeps the volume of its last use, so it is set before the sound starts.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Error("The sound " + clip->Name() + " cannot be played: " + Mix_GetError());
    }
}

AudioDevice::Voice MixerAudioDevice::CreateVoice(const std::string&) {
    int channel = FreeChannel();
    if (channel < 0) {
        Log::Error(std::string("No mixer channel is left for a sound: ") + Mix_GetError());
        return 0;
    }
    Voice voice = _nextVoice++;
    _channels[static_cast<std::size_t>(channel)].owner = voice;
    _voiceChannels[voice] = channel;
    return voice;
}

void MixerAudioDevice::DestroyVoice(Voice voice) {
    int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        // The reset clears the owner, which lets FreeChannel hand the channel out again.
        _channels[static_cast<std::size_t>(channel)] = Channel{};
        _voiceChannels.erase(voice);
    }
}

void MixerAudioDevice::Play(Voice voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        StartOn(channel, clip, loop, volume);
    }
}

void MixerAudioDevice::Pause(Voice voice) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        Mix_Pause(channel);
    }
}

void MixerAudioDevice::Resume(Voice voice) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        Mix_Resume(channel);
    }
}

void MixerAudioDevice::Stop(Voice voice) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

void MixerAudioDevice::SetVolume(Voice voice, float volume) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

bool MixerAudioDevice::IsPlaying(Voice voice) const {
    int channel = ChannelOf(voice);
    // Mix_Playing also reports a paused channel as playing, hence the second test.
    return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

void MixerAudioDevice::PlayOneShot(Voice, std::shared_ptr<const AudioClip> clip, float volume) {
    // A channel apart from the voice's own lets the sounds overlap; later Pause, Stop or SetVolume
    // calls on the voice do not reach the one-shot.
    int channel = FreeChannel();
    if (channel >= 0) {
        StartOn(channel, clip, false, volume);
    }
}

void MixerAudioDevice::SetListenerVolume(float volume) {
    // The exact value is kept for reading back, while the mixer receives it rounded to its steps.
    _listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    Mix_MasterVolume(MixerVolume(_listenerVolume));
}

} // namespace engine
