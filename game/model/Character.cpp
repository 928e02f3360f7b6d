/*
 * Reads a character card, failing at the first member that is missing or of the wrong kind.
 */
#include "game/model/Character.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, Character& target) {
    node.Read("characterName", target.characterName);
    node.Read("characterImage", target.characterImage);
    node.Read("chapter", target.chapter);
}

} // namespace varmo
