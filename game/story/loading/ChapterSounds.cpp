/*
 * Gathers the clip keys of three of the chapter's sound lists into one vector, melodies first,
 * then background sounds, then effects, with a set beside it to drop repeats.
 */
#include "game/story/loading/ChapterSounds.h"

#include <unordered_set>

namespace varmo {

std::vector<std::string> ChapterSounds::Keys(const NodeParser::ChapterContent& content) {
    std::vector<std::string> keys;
    std::unordered_set<std::string> seen;
    const auto add = [&](const std::string& key) {
        // The insert reports false for a key already seen, so a clip named as both melody and
        // effect stays at its first position.
        if (!key.empty() && seen.insert(key).second) {
            keys.push_back(key);
        }
    };
    for (const AudioEntry& melody : content.melodyData) {
        add(melody.audioClip);
    }
    for (const AudioEnum& sound : content.audioData.audioBackgroundsList) {
        add(sound.audioClip);
    }
    for (const AudioEnum& sound : content.audioData.audiosEffectsList) {
        add(sound.audioClip);
    }
    return keys;
}

} // namespace varmo
