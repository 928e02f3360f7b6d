/*
 * Builds translation rows from code or from content.
 */
#include "game/model/TranslateLine.h"

#include "game/model/ContentNode.h"

#include <utility>

namespace varmo {

// The key is copied before it is moved, which holds because keyText is declared before
// russianText; members initialise in declaration order, not in the order written here.
TranslateLine::TranslateLine(std::string key) : keyText(key), russianText(std::move(key)) {}

TranslateLine::TranslateLine(std::string russian, std::string english, std::string spanish, std::string key)
    : keyText(std::move(key)), russianText(std::move(russian)), englishText(std::move(english)),
      spanishText(std::move(spanish)) {}

void ReadContent(const ContentNode& node, TranslateLine& target) {
    node.Read("keyText", target.keyText);
    node.Read("russianText", target.russianText);
    node.Read("englishText", target.englishText);
    node.Read("spanishText", target.spanishText);
}

} // namespace varmo
