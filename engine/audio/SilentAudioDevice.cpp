/*
 * Simulates playback by arithmetic on timestamps instead of making sound. Play stores when a voice
 * started, Pause and Resume adjust the stored times, and Position works out from them how far the
 * voice has come whenever someone asks, so nothing has to tick. Calls leave their entries through
 * Record. Once RecordFrames has started it, a routine takes a StateOf snapshot of each voice at
 * the end of every frame. Both logs are trimmed by Keep.
 */
#include "engine/audio/SilentAudioDevice.h"

#include "engine/async/Awaitables.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"

#include <cmath>

namespace engine {

namespace {
template <class Record> void Keep(std::deque<Record>& records, Record record) {
    records.push_back(std::move(record));
    // One record goes in per call, so dropping one is enough to hold the limit.
    if (records.size() > SilentAudioDevice::maximumRecords) {
        records.pop_front();
    }
}
} // namespace

double SilentAudioDevice::Now() {
    return Application::HasCurrent() ? Application::Current().UnscaledTime() : 0.0;
}

// Not clamped to the clip's length; callers wrap or cut it. A voice started at 10 and paused at 12
// stays at 2 however late this is asked.
double SilentAudioDevice::Position(const VoiceData& voice) const {
    if (!voice.started) {
        return 0.0;
    }
    return (voice.paused ? voice.pausedAt : Now()) - voice.startedAt;
}

void SilentAudioDevice::Record(CallKind kind, Voice voice, const std::string& clip, float volume, bool loop) {
    auto found = _voices.find(voice);
    // The label is copied into the entry, so it stays readable after the voice is destroyed. An
    // unknown voice gets an empty one.
    std::string label = found != _voices.end() ? found->second.label : std::string();
    std::int64_t frame = Application::HasCurrent() ? Application::Current().FrameCount() : 0;
    Keep(_calls, Call{frame, kind, voice, std::move(label), clip, volume, loop});
}

SilentAudioDevice::VoiceState SilentAudioDevice::StateOf(Voice voice) const {
    auto found = _voices.find(voice);
    if (found == _voices.end()) {
        return {};
    }
    const VoiceData& data = found->second;
    VoiceState state{voice,
                     data.label,
                     data.clip ? data.clip->Name() : std::string(),
                     data.volume,
                     data.loop,
                     IsPlaying(voice),
                     data.started && data.paused,
                     0.0};
    // With a 4 second clip, position 10 reads as 2 when looping and as 4 when not. The length test
    // keeps fmod from dividing by zero.
    if (data.clip && data.started) {
        double position = Position(data);
        double length = data.clip->Length();
        state.time = length <= 0.0 ? 0.0
                     : data.loop   ? std::fmod(position, length)
                                   : std::min(position, length);
    }
    return state;
}

void SilentAudioDevice::RecordFrames() {
    // The flag keeps a second call from starting another routine and doubling the frames. Without
    // an application it stays false, so a later call can still start recording.
    if (!_recordingFrames && Application::HasCurrent()) {
        _recordingFrames = true;
        RecordEveryFrame();
    }
}

Task<> SilentAudioDevice::RecordEveryFrame() {
    while (true) {
        co_await EndOfFrame();
        Frame frame{Application::Current().FrameCount(), _listenerVolume, {}};
        for (const auto& entry : _voices) {
            frame.voices.push_back(StateOf(entry.first));
        }
        Keep(_frames, std::move(frame));
    }
}

AudioDevice::Voice SilentAudioDevice::CreateVoice(const std::string& label) {
    Voice voice = _nextVoice++;
    _voices[voice].label = label;
    Record(CallKind::CreateVoice, voice);
    return voice;
}

void SilentAudioDevice::DestroyVoice(Voice voice) {
    // Recorded before the erase, while the label can still be looked up.
    Record(CallKind::DestroyVoice, voice);
    _voices.erase(voice);
}

void SilentAudioDevice::Play(Voice voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
    auto found = _voices.find(voice);
    if (found == _voices.end()) {
        return;
    }
    VoiceData& data = found->second;
    data.clip = std::move(clip);
    data.loop = loop;
    data.volume = volume;
    // A null clip leaves the voice stopped. Any other starts from the beginning, even if the voice
    // was playing or paused.
    data.started = data.clip != nullptr;
    data.paused = false;
    data.startedAt = Now();
    Record(CallKind::Play, voice, data.clip ? data.clip->Name() : std::string(), volume, loop);
}

void SilentAudioDevice::Pause(Voice voice) {
    auto found = _voices.find(voice);
    // A second Pause must not move pausedAt, or the position would jump forward.
    if (found != _voices.end() && found->second.started && !found->second.paused) {
        found->second.paused = true;
        found->second.pausedAt = Now();
    }
    Record(CallKind::Pause, voice);
}

void SilentAudioDevice::Resume(Voice voice) {
    auto found = _voices.find(voice);
    // Started at 10, paused at 12 and resumed at 20, the start moves to 18 and the position is
    // still 2.
    if (found != _voices.end() && found->second.started && found->second.paused) {
        // Time stood still while paused.
        found->second.startedAt += Now() - found->second.pausedAt;
        found->second.paused = false;
    }
    Record(CallKind::Resume, voice);
}

void SilentAudioDevice::Stop(Voice voice) {
    auto found = _voices.find(voice);
    if (found != _voices.end()) {
        // The clip is kept, so StateOf still names it, with time 0.
        found->second.started = false;
        found->second.paused = false;
    }
    Record(CallKind::Stop, voice);
}

void SilentAudioDevice::SetVolume(Voice voice, float volume) {
    auto found = _voices.find(voice);
    if (found != _voices.end()) {
        found->second.volume = volume;
    }
    Record(CallKind::SetVolume, voice, {}, volume);
}

bool SilentAudioDevice::IsPlaying(Voice voice) const {
    auto found = _voices.find(voice);
    if (found == _voices.end()) {
        return false;
    }
    const VoiceData& data = found->second;
    if (!data.started || data.paused || !data.clip) {
        return false;
    }
    // Nothing clears started when a clip runs out; the end is found here by comparing times.
    return data.loop || Position(data) < data.clip->Length();
}

void SilentAudioDevice::PlayOneShot(Voice voice, std::shared_ptr<const AudioClip> clip, float volume) {
    // Only logged: the voice's own clip and playing state stay as they were.
    Record(CallKind::PlayOneShot, voice, clip ? clip->Name() : std::string(), volume);
}

void SilentAudioDevice::SetListenerVolume(float volume) {
    _listenerVolume = volume;
    // Voice 0 stands for no voice, since CreateVoice counts from 1.
    Record(CallKind::SetListenerVolume, 0, {}, volume);
}

} // namespace engine
