#pragma once

#include "engine/async/Task.h"
#include "engine/audio/AudioDevice.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A device that plays nothing and remembers everything: every call with the frame it came in and, once
// RecordFrames is called, the state of each voice at the end of every frame. Playback time follows the
// application's unscaled clock, so a clip that does not loop stops at its length just as a heard one would.
// Records are bounded, the oldest going first, so a long headless run does not grow without end.
class SilentAudioDevice : public AudioDevice {
public:
    static constexpr std::size_t maximumRecords = 100000;

    enum class CallKind {
        CreateVoice,
        DestroyVoice,
        Play,
        Pause,
        Resume,
        Stop,
        SetVolume,
        PlayOneShot,
        SetListenerVolume
    };
    struct Call {
        std::int64_t frame = 0;
        CallKind kind = CallKind::Play;
        Voice voice = 0;
        std::string label;
        std::string clip;
        float volume = 0.0f;
        bool loop = false;
    };
    struct VoiceState {
        Voice voice = 0;
        std::string label;
        std::string clip; // empty until the voice first plays
        float volume = 0.0f;
        bool loop = false;
        bool playing = false;
        bool paused = false;
        double time = 0.0; // seconds into the clip
    };
    struct Frame {
        std::int64_t frame = 0;
        float listenerVolume = 1.0f;
        std::vector<VoiceState> voices;
    };

    // Starts recording the voices at the end of each frame of the running application, for as long as both
    // live; does nothing without one.
    void RecordFrames();
    const std::deque<Call>& Calls() const { return _calls; }
    const std::deque<Frame>& Frames() const { return _frames; }
    VoiceState StateOf(Voice voice) const;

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
    struct VoiceData {
        std::string label;
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float volume = 1.0f;
        bool started = false;
        bool paused = false;
        double startedAt = 0.0;
        double pausedAt = 0.0;
    };

    static double Now();
    double Position(const VoiceData& voice) const;
    void Record(CallKind kind, Voice voice, const std::string& clip = {}, float volume = 0.0f,
                bool loop = false);
    Task<> RecordEveryFrame();

    std::map<Voice, VoiceData> _voices;
    Voice _nextVoice = 1;
    float _listenerVolume = 1.0f;
    bool _recordingFrames = false;
    std::deque<Call> _calls;
    std::deque<Frame> _frames;
};

} // namespace engine
