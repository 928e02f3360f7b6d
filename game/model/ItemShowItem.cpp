/*
 * Fills a flat row of the item-show pop-up from a content node, reading each member directly
 * because the row has no base struct.
 */
#include "game/model/ItemShowItem.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, ItemShowItem& target) {
    node.Read("name", target.name);
    node.Read("id", target.id);
    node.Read("sprite", target.sprite);
    node.Read("visualName", target.visualName);
    node.Read("buttonText", target.buttonText);
}

} // namespace varmo
