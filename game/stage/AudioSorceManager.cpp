/*
 * Plays the chapter's melody, background sound and effects on three separate sources. A melody or
 * background request only stores a pending clip; Update then fades the old clip out and the new
 * one in, frame by frame. Stopping the background runs as a coroutine with its own fade, and a run
 * counter lets a later stop or play end it. Effects skip the fading and start at once.
 */
#include "game/stage/AudioSorceManager.h"

#include "engine/async/Awaitables.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/story/NodeParser.h"

#include <cstdint>
#include <fmt/format.h>
#include <utility>

namespace varmo {
namespace {

// Sound counts as on until a 0 is stored.
bool SoundOn() {
    return PlayerPrefsHandler::Store().GetInt(PlayerPrefsHandler::SOUND_INT, 1) != 0;
}

// The clip key of entry audioId, or null (logged) for an id outside the list.
template <class Entry>
const std::string* ClipKeyOf(const std::vector<Entry>& list, int audioId, std::string_view listName) {
    if (audioId < 0 || static_cast<std::size_t>(audioId) >= list.size()) {
        engine::Log::Error(
            fmt::format("varmo - no {0} {1} in the chapter; the sound is refused", listName, audioId));
        return nullptr;
    }
    return &list[static_cast<std::size_t>(audioId)].audioClip;
}

engine::AudioSource& AddSource(engine::GameObject& parent, const char* name, bool loop) {
    engine::AudioSource& source =
        engine::GameObject::Create(name, &parent).AddComponent<engine::AudioSource>();
    source.SetLoop(loop);
    return source;
}

} // namespace

AudioSorceManager::AudioSorceManager(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)) {}

AudioSorceManager& AudioSorceManager::Create(engine::GameObject& parent) {
    engine::GameObject& root = engine::GameObject::Create("AudioSorceManager", &parent);
    Fields fields;
    // The melody and background sources loop, while an effect plays through once.
    fields.audioSourceMelody = AddSource(root, "MelodySource", true);
    fields.audioSourceBack = AddSource(root, "BackSoundSource", true);
    fields.audioSourceEffect = AddSource(root, "EffectSource", false);
    return root.AddComponent<AudioSorceManager>(std::move(fields));
}

void AudioSorceManager::PlaySoundMelody(int audioId) {
    const std::string* clipKey = ClipKeyOf(NodeParser::content.melodyData, audioId, "melody");
    if (!clipKey) {
        return;
    }
    ChangeTo(_fields.audioSourceMelody.Get(), _melodyToChange, PlayerPrefsHandler::CURRENT_MELODY_SOUND_INT(),
             audioId, *clipKey, "varmo - start melody: ", false);
}

void AudioSorceManager::PlaySoundBack(int audioId) {
    const std::string* clipKey = ClipKeyOf(NodeParser::audioBackgroundsList, audioId, "background sound");
    if (!clipKey) {
        return;
    }
    // A play ends a running stop: the change then goes on from the volume the stop had reached, so the sound
    // asked for is heard (also when it is the one being stopped) and the volume never jumps back up.
    const bool stopping = _stopping;
    // ChangeTo always runs, and the stop is cancelled only if it accepted the clip. If sound is
    // off or the clip is missing, the running stop carries on to its end.
    if (ChangeTo(_fields.audioSourceBack.Get(), _backSoundToChange,
                 PlayerPrefsHandler::CURRENT_BACKGROUND_SOUND_INT(), audioId, *clipKey,
                 "varmo - start sound back: ", stopping) &&
        stopping) {
        _stopping = false;
        // The sleeping StopRoutine sees the changed number when it wakes and leaves without
        // removing the clip.
        ++_stopRun;
    }
}

bool AudioSorceManager::ChangeTo(engine::AudioSource* source,
                                 std::shared_ptr<const engine::AudioClip>& pending, const std::string& key,
                                 int audioId, const std::string& clipKey, std::string_view logText,
                                 bool keepVolume) {
    // The id is stored before the sound setting is checked, so the chapter's current sound is
    // remembered even while nothing may be heard.
    PlayerPrefsHandler::Store().SetInt(key, audioId);
    if (!SoundOn()) {
        return false;
    }
    std::shared_ptr<const engine::AudioClip> clip = NodeParser::FindClip(clipKey);
    if (!clip || !source) {
        engine::Log::Error(
            fmt::format("varmo - sound {0} cannot play: {1}", clipKey,
                        clip ? "the scene has no source for it" : "the chapter did not load it"));
        return false;
    }
    // A source that holds a clip starts from full volume, ready to fade out; an empty one starts
    // low, ready to fade in.
    if (!keepVolume) {
        source->SetVolume(source->clip() ? 1.0f : lowVolume);
    }
    engine::Log::Info(std::string(logText) + clip->Name());
    // Nothing starts here: StepChange picks the clip up on an Update. A newer request simply
    // replaces one still waiting.
    pending = std::move(clip);
    return true;
}

void AudioSorceManager::StopSoundBack() {
    PlayerPrefsHandler::Store().SetInt(PlayerPrefsHandler::CURRENT_BACKGROUND_SOUND_INT(), -1);
    if (!SoundOn()) {
        return;
    }
    // A change still pending would make StepChange raise the volume again while the stop lowers
    // it, so it is dropped first.
    _backSoundToChange.reset();
    StopRoutine();
}

engine::Task<> AudioSorceManager::StopRoutine() {
    // A later stop or play ends this one.
    const std::uint64_t run = ++_stopRun;
    _stopping = true;
    while (engine::AudioSource* source = _fields.audioSourceBack.Get()) {
        // A superseded run leaves here without touching _stopping, which by then belongs to the
        // newer stop or was cleared by the play.
        if (run != _stopRun) {
            co_return;
        }
        if (!(source->volume() > lowVolume)) {
            // The clip is removed as well as stopped, so the next play finds an empty source and
            // starts with a fade in.
            source->Stop();
            source->SetClip(nullptr);
            break;
        }
        source->SetVolume(source->volume() - stopStep);
        co_await engine::Delay(stopStepSeconds);
    }
    // Reached when the fade has finished or the source no longer exists, but not by a superseded
    // run.
    _stopping = false;
}

// Unlike the melody and background, an effect's id is not stored.
void AudioSorceManager::PlaySoundEffect(int audioId) {
    const std::string* clipKey = ClipKeyOf(NodeParser::audioEffectsList, audioId, "sound effect");
    if (!clipKey || !SoundOn()) {
        return;
    }
    engine::AudioSource* source = _fields.audioSourceEffect.Get();
    std::shared_ptr<const engine::AudioClip> clip = NodeParser::FindClip(*clipKey);
    if (!source || !clip) {
        engine::Log::Error(fmt::format("varmo - sound effect {0} cannot play", *clipKey));
        return;
    }
    // All effects share one source, so a new effect takes the place of the clip set before it.
    source->SetClip(std::move(clip));
    source->Play();
}

void AudioSorceManager::Update() {
    StepChange(_fields.audioSourceBack.Get(), _backSoundToChange);
    StepChange(_fields.audioSourceMelody.Get(), _melodyToChange);
}

// One call does one frame's share of a change, and the state is carried entirely by the pending
// clip and the source's clip and volume. With nothing pending it leaves the source alone.
void AudioSorceManager::StepChange(engine::AudioSource* source,
                                   std::shared_ptr<const engine::AudioClip>& pending) {
    if (!pending || !source) {
        return;
    }
    // The volume moves by the elapsed seconds, so its rate is 1.0 per second at any frame rate: a
    // frame of 0.02 seconds moves it by 0.02.
    const float step = static_cast<float>(engine::Time::DeltaTime());
    // An empty source has nothing to fade out, so it takes the new clip at once and goes straight
    // to the fade in.
    if (!source->clip()) {
        source->SetClip(pending);
    }
    if (!source->isPlaying()) {
        source->Play();
    }
    // While the old clip is still audible this frame only lowers it; the swap below waits for a
    // later frame.
    if (source->volume() > lowVolume && source->clip() != pending) {
        source->SetVolume(source->volume() - step);
        return;
    }
    if (source->clip() != pending) {
        // The volume drops to zero with the swap, so the new clip is not heard at the old one's
        // remaining level.
        source->SetClip(pending);
        source->SetVolume(0.0f);
    }
    if (source->volume() < highVolume) {
        source->SetVolume(source->volume() + step);
        return;
    }
    // The change counts as done only at highVolume; until then the clip stays pending and each
    // Update adds another step.
    pending.reset();
}

} // namespace varmo
