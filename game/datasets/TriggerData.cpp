/*
 * Fills the chapter's flag list from the content node's "triggerSet" field.
 */
#include "game/datasets/TriggerData.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, TriggerData& target) {
    node.Read("triggerSet", target.triggerSet);
}

} // namespace varmo
