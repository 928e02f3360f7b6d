/*
 * Reads one text macro from a content node: the placeholder and its Russian, English and Spanish
 * values, each under its own key.
 */
#include "game/model/McNameMacross.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, McNameMacross& target) {
    node.Read("macros", target.macros);
    node.Read("rusValue", target.rusValue);
    node.Read("engValue", target.engValue);
    node.Read("espValue", target.espValue);
}

} // namespace varmo
