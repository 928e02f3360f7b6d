/*
 * Copies a book's catalogue data from one object, handing seasons, characters, macros and stats to
 * their own readers.
 */
#include "game/model/Book.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, Book& target) {
    node.Read("name", target.name);
    node.Read("visualName", target.visualName);
    node.Read("description", target.description);
    node.Read("genres", target.genres);
    node.Read("seasons", target.seasons);
    node.Read("characters", target.characters);
    node.Read("doYouKnow", target.doYouKnow);
    node.Read("heroName", target.heroName);
    node.Read("bookStatsType", target.bookStatsType);
    node.Read("bookInventoryType", target.bookInventoryType);
    node.Read("nameMacrosses", target.nameMacrosses);
    // When absent, macrosses and characterStats keep what the target held, which is empty for a
    // fresh Book; the other members are refused when missing.
    node.ReadOptional("macrosses", target.macrosses);
    node.Read("mcStats", target.mcStats);
    node.ReadOptional("characterStats", target.characterStats);
}

} // namespace varmo
