#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
} // namespace engine

namespace varmo {

// The sound of a chapter on three sources: a melody and a background sound (ambience), each changed with a
// cross-fade run once per frame, and one-shot effects. Sound ids are positions in the open chapter's sound
// lists; the ids of the melody and the background sound are kept per book, so the next chapter opens on
// them. An id outside its list is refused before anything is stored. While the reader has turned sound off
// ("sound" 0) the ids are still kept, but nothing plays.
class AudioSorceManager : public engine::Behaviour {
public:
    // What the scene builder sets, as an editor would.
    struct Fields {
        engine::Ref<engine::AudioSource> audioSourceMelody;
        engine::Ref<engine::AudioSource> audioSourceBack;
        engine::Ref<engine::AudioSource> audioSourceEffect;
    };

    // Volumes of the change: an old clip fades down to the low mark before the new one takes over, and the
    // new one fades up to the high mark; both at one volume unit per second.
    static constexpr float lowVolume = 0.1f;
    static constexpr float highVolume = 0.9f;
    // The stop routine's step: this much volume every this many seconds, at most once per frame.
    static constexpr float stopStep = 0.01f;
    static constexpr double stopStepSeconds = 0.01;

    AudioSorceManager(engine::GameObject& owner, Fields fields);

    // Builds the manager with its three sources under the parent: the melody and the background sound loop,
    // effects play once.
    static AudioSorceManager& Create(engine::GameObject& parent);

    void PlaySoundMelody(int audioId);
    void PlaySoundBack(int audioId);
    // Fades the background sound out and stops it; the book's background sound is then none (-1).
    void StopSoundBack();
    // Plays an effect from its start, cutting off the one still playing.
    void PlaySoundEffect(int audioId);

    void Update() override;

    const Fields& GetFields() const { return _fields; }

private:
    // Starts the change of a looping source to the clip, storing the id under the key first; keepVolume goes
    // on from the source's volume instead of the start volume. False when nothing is to play.
    bool ChangeTo(engine::AudioSource* source, std::shared_ptr<const engine::AudioClip>& pending,
                  const std::string& key, int audioId, const std::string& clipKey, std::string_view logText,
                  bool keepVolume);
    // One frame of a source's change to its pending clip.
    static void StepChange(engine::AudioSource* source, std::shared_ptr<const engine::AudioClip>& pending);
    engine::Task<> StopRoutine();

    Fields _fields;
    std::shared_ptr<const engine::AudioClip> _melodyToChange;
    std::shared_ptr<const engine::AudioClip> _backSoundToChange;
    // The stop routine runs; each run has its number, and a newer one ends the older.
    bool _stopping = false;
    std::uint64_t _stopRun = 0;
};

} // namespace varmo
