#pragma once

#include "game/model/DefaultDataAnswerItem.h"
#include "game/model/DefaultDataItem.h"

#include <vector>

namespace varmo {

class ContentNode;

// The defaults of one book's part of the user record: entries keyed by the book's name and a suffix, and one
// bought-answer entry per chapter.
struct DefaultBookData {
    std::vector<DefaultDataItem> data;
    std::vector<DefaultDataAnswerItem> answers;
};

// JSON form: an object with "data", "answers".
void ReadContent(const ContentNode& node, DefaultBookData& target);

} // namespace varmo
