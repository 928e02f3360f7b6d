/*
 * Reads the NamedEntry members and the clip key side by side from one object.
 */
#include "game/model/AudioEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, AudioEntry& target) {
    ReadContent(node, static_cast<NamedEntry&>(target));
    node.Read("audioClip", target.audioClip);
}

} // namespace varmo
