/*
 * Reads an answer from an object that must hold exactly four members, so a misspelt name is
 * refused before a field is written.
 */
#include "game/model/AnswerOption.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, AnswerOption& target) {
    node.ExpectOnlyMembers({"answerOptionType", "StatId", "Price", "Text"});
    node.Read("answerOptionType", target.answerOptionType);
    node.Read("StatId", target.StatId);
    node.Read("Price", target.Price);
    node.Read("Text", target.Text);
}

} // namespace varmo
