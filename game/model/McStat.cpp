/*
 * Fills an McStat from a content object, passing each field to the node under a JSON name that
 * must match the content's spelling exactly.
 */
#include "game/model/McStat.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, McStat& target) {
    node.Read("name", target.name);
    node.Read("id", target.id);
    node.Read("value", target.value);
    node.Read("chapterVisible", target.chapterVisible);
    node.Read("visualName", target.visualName);
    node.Read("description", target.description);
    node.Read("icon", target.icon);
    node.Read("mcStatSprite", target.mcStatSprite);
}

} // namespace varmo
