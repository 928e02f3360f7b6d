/*
 * Reads one trigger condition: the flag's list position, its label and required value.
 */
#include "game/model/TriggerOption.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, TriggerOption& target) {
    node.Read("idTrigger", target.idTrigger);
    node.Read("nameTrigger", target.nameTrigger);
    node.Read("valueTrigger", target.valueTrigger);
}

} // namespace varmo
