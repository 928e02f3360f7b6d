/*
 * Reads one chapter's default answer flags from a content node, with the key as an integer.
 */
#include "game/model/DefaultDataAnswerItem.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, DefaultDataAnswerItem& target) {
    node.Read("key", target.key);
    node.Read("value", target.value);
}

} // namespace varmo
