/*
 * Reads the NamedEntry members and six more from one object. The six are required, so an entry
 * lacking one makes the read of its whole book fail.
 */
#include "game/model/CharacterStatEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, CharacterStatEntry& target) {
    ReadContent(node, static_cast<NamedEntry&>(target));
    node.Read("visualName", target.visualName);
    node.Read("description", target.description);
    node.Read("icon", target.icon);
    node.Read("mcStatSprite", target.mcStatSprite);
    node.Read("value", target.value);
    node.Read("chapterVisible", target.chapterVisible);
}

} // namespace varmo
