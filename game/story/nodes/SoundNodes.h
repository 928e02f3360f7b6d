#pragma once

#include "game/story/nodes/BaseNode.h"

#include <string>

namespace varmo {

class AudioSorceManager;

// The sound nodes ask the chapter's audio for a sound by id and move on at once.
class SoundNode : public BaseNode {
public:
    SoundNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;

    // Position in the node's sound list.
    int audioId = 0;
    std::string audioName;

protected:
    virtual void Play(AudioSorceManager& audio) = 0;
};

// A one-shot effect.
class F_APlaySoundEffectNode : public SoundNode {
public:
    using SoundNode::SoundNode;

private:
    void Play(AudioSorceManager& audio) override;
};

// Changes the background sound (ambience), or with stop fades it out.
class F_BPlaySoundBackNode : public SoundNode {
public:
    F_BPlaySoundBackNode(const DialogGraphNode& data, const ChapterGraph& graph);

    bool stop = false;

private:
    void Play(AudioSorceManager& audio) override;
};

// Changes the melody.
class F_CPlaySoundMelodyNode : public SoundNode {
public:
    using SoundNode::SoundNode;

private:
    void Play(AudioSorceManager& audio) override;
};

} // namespace varmo
