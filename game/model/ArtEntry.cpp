/*
 * Reads the base members and the layers from one object; the cast keeps this overload from calling
 * itself.
 */
#include "game/model/ArtEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, ArtEntry& target) {
    ReadContent(node, static_cast<NamedEntry&>(target));
    node.Read("artDetails", target.artDetails);
}

} // namespace varmo
