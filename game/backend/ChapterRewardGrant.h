#pragma once

#include "game/backend/services/MoneyChange.h"

#include <string>
#include <string_view>

namespace varmo {

// The crystals of a finished chapter as a grant that pays once per reading of the chapter. The book's entry
// "rewardedChapter" holds the last chapter whose reward was paid and is written in the same update as the
// crystals, so a chapter reopened at its end (the reader left between the credit and the chapter's end) is
// not paid again. Restarting the book clears it, so chapters read again earn their reward again.
class ChapterRewardGrant {
public:
    static constexpr std::string_view RewardedChapterSuffix = "rewardedChapter";
    // What the entry holds before any reward of the current reading is paid.
    static constexpr int NoChapter = -1;

    static MoneyChange For(const std::string& bookName, int chapter, int crystals);
};

} // namespace varmo
