/*
 * Fills the story-card list from the content node's "stories" field.
 */
#include "game/datasets/StoriesData.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, StoriesData& target) {
    node.Read("stories", target.stories);
}

} // namespace varmo
