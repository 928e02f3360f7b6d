/*
 * Asks the scene's audio for a sound as a step that does not wait for it. SoundNode::Parse finds
 * the audio, leaves the kind of sound to the subclass's Play, and goes on by "exit" whether or not
 * there was audio.
 */
#include "game/story/nodes/SoundNodes.h"

#include "engine/core/Log.h"
#include "game/stage/AudioSorceManager.h"
#include "game/story/NodeParser.h"

namespace varmo {

SoundNode::SoundNode(const DialogGraphNode& data, const ChapterGraph& graph) : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    // An absent audioId reads as 0, the first position in the list.
    audioId = fields.Get<int>("audioId");
    audioName = fields.Get<std::string>("audioName");
}

void SoundNode::Parse() {
    BaseNode::Parse();
    if (AudioSorceManager* audio = NodeParser::sceneData.audioSorceManager.Get()) {
        Play(*audio);
    } else {
        engine::Log::Error(Describe() + ": the scene has no audio; the sound is skipped");
    }
    NextNode("exit");
}

void F_APlaySoundEffectNode::Play(AudioSorceManager& audio) {
    audio.PlaySoundEffect(audioId);
}

F_BPlaySoundBackNode::F_BPlaySoundBackNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : SoundNode(data, graph) {
    stop = Fields().Get<bool>("stop");
}

void F_BPlaySoundBackNode::Play(AudioSorceManager& audio) {
    // With stop set, audioId is not used.
    if (stop) {
        audio.StopSoundBack();
    } else {
        audio.PlaySoundBack(audioId);
    }
}

void F_CPlaySoundMelodyNode::Play(AudioSorceManager& audio) {
    audio.PlaySoundMelody(audioId);
}

} // namespace varmo
