/*
 * Builds the grant without applying it: the crystals, and a marker entry holding the chapter
 * number as text.
 */
#include "game/backend/ChapterRewardGrant.h"

namespace varmo {

MoneyChange ChapterRewardGrant::For(const std::string& bookName, int chapter, int crystals) {
    MoneyChange grant;
    grant.amounts.emplace("crystal", crystals);
    grant.marker =
        MoneyChange::Marker::Entry(bookName + std::string(RewardedChapterSuffix), std::to_string(chapter));
    return grant;
}

} // namespace varmo
