/*
 * Reads one book's catalogue entry from the object's "book" member.
 */
#include "game/datasets/BookData.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, BookData& target) {
    node.Read("book", target.book);
}

} // namespace varmo
