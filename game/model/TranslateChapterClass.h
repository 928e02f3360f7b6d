#pragma once

#include "game/model/TranslateLine.h"

#include <map>
#include <vector>

namespace varmo {

class ContentNode;

// The translation of one chapter: node texts by node index, and other texts looked up by their source text.
struct TranslateChapterClass {
    std::map<int, TranslateLine> translateLines;
    std::vector<TranslateLine> regularText;
};

// JSON form: an object with "translateLines", an object whose member names are node indexes in decimal and
// whose values are line objects, and "regularText", an array of line objects.
void ReadContent(const ContentNode& node, TranslateChapterClass& target);

} // namespace varmo
