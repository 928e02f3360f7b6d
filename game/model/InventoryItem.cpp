/*
 * Fills a flat inventory row from a content node. The row has no base struct, so name, sprite,
 * visualName and buttonText are read here directly, where ItemEntry gets its shared members
 * through InventoryEntry.
 */
#include "game/model/InventoryItem.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, InventoryItem& target) {
    node.Read("name", target.name);
    node.Read("id", target.id);
    node.Read("quantity", target.quantity);
    node.Read("sprite", target.sprite);
    node.Read("subHeader", target.subHeader);
    node.Read("description", target.description);
    node.Read("price", target.price);
    node.Read("visualName", target.visualName);
    // These elements are AdditionalEntry, while ItemEntry reads the same key into InfoEntry
    // elements.
    node.Read("additionalEntries", target.additionalEntries);
    node.Read("buttonText", target.buttonText);
    node.Read("statId", target.statId);
    node.Read("statValue", target.statValue);
}

} // namespace varmo
