#pragma once

#include "game/model/AnswerOptionType.h"

#include <string>

namespace varmo {

class ContentNode;

// One answer of an answer node. Price is the crystal cost of a Crystal answer, the value a stat must reach
// for the stat checks, or the quantity needed for InventoryCheck; StatId is the position in the matching
// per-book list.
struct AnswerOption {
    AnswerOptionType answerOptionType = AnswerOptionType::Free;
    int StatId = 0;
    int Price = 0;
    std::string Text; // source text, shown translated with name macros replaced
};

// JSON form: an object with "answerOptionType", "StatId", "Price", "Text".
void ReadContent(const ContentNode& node, AnswerOption& target);

} // namespace varmo
