/*
 * Reads a chapter's translations: lines keyed by node index and a plain list.
 */
#include "game/model/TranslateChapterClass.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, TranslateChapterClass& target) {
    node.Read("translateLines", target.translateLines);
    node.Read("regularText", target.regularText);
}

} // namespace varmo
