/*
 * Reads a book's default entries and its bought-answer defaults from one object.
 */
#include "game/datasets/DefaultBookData.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, DefaultBookData& target) {
    node.Read("data", target.data);
    node.Read("answers", target.answers);
}

} // namespace varmo
