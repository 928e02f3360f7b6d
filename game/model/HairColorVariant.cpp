/*
 * Fills one hair colour from a content node: the named-entry members, then the front and back
 * sprite keys and the swatch tint.
 */
#include "game/model/HairColorVariant.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, HairColorVariant& target) {
    // Uncast, target would match this overload again and never return.
    ReadContent(node, static_cast<NamedEntry&>(target));
    node.Read("sprite", target.sprite);
    node.Read("backSprite", target.backSprite);
    node.Read("color", target.color);
}

} // namespace varmo
