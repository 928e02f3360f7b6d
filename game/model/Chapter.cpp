/*
 * Reads a chapter card; chapterNumber must be a text, so a bare JSON number is refused there,
 * while chapterId must be an integer.
 */
#include "game/model/Chapter.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, Chapter& target) {
    node.Read("chapterNumber", target.chapterNumber);
    node.Read("chapterName", target.chapterName);
    node.Read("chapterId", target.chapterId);
    node.Read("chapterImage", target.chapterImage);
}

} // namespace varmo
