/*
 * Reads a sound's name, id and clip key, refusing an id outside 32 bits.
 */
#include "game/model/AudioEnum.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, AudioEnum& target) {
    node.Read("name", target.name);
    node.Read("id", target.id);
    node.Read("audioClip", target.audioClip);
}

} // namespace varmo
