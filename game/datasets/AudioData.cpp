/*
 * Reads the background sounds and the effects from one JSON object into separate lists.
 */
#include "game/datasets/AudioData.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, AudioData& target) {
    node.Read("audioBackgroundsList", target.audioBackgroundsList);
    node.Read("audiosEffectsList", target.audiosEffectsList);
}

} // namespace varmo
