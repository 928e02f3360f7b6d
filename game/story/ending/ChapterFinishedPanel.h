#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace varmo {

struct Book;
class BannerAdUI;
class LayoutGroopUpdater;
class RewardText;

// The summary page of a finished chapter: play time, chapter name, cashback earned, the lamp given back, the
// main character's stat changes, and the button that credits the chapter's reward and lets the chapter end.
// It fills itself the first time it is shown.
class ChapterFinishedPanel : public engine::Behaviour {
public:
    // Names of the row and divider templates the stat block spawns.
    static constexpr const char* StatRowTemplate = "ChapterEndStatRow";
    static constexpr const char* StatDividerTemplate = "ChapterEndStatDivider";
    static constexpr int ChapterNameLength = 25;

    struct Fields {
        engine::Ref<engine::Text> time;
        engine::Ref<engine::Text> cashBackGeted;
        engine::Ref<engine::Text> chapterName;
        engine::Ref<RewardText> reward;
        engine::Ref<engine::GameObject> statsParent;
        engine::Ref<engine::GameObject> lampLine;
        engine::Ref<engine::GameObject> lampDivider;
        // Bound to GetReward.
        engine::Ref<engine::Button> rewardButton;
        engine::Ref<LayoutGroopUpdater> layoutGroopUpdater;
        engine::Ref<BannerAdUI> bannerAd;
    };

    // Raised once the reward is credited; the chapter-end node moves on.
    static engine::Event<> ChapterRewardGot;

    ChapterFinishedPanel(engine::GameObject& owner, Fields fields);

    void OnEnable() override;
    // Credits the reward once for this chapter of the book, hides the banner, then raises ChapterRewardGot.
    // A tap while the doubling ad or its count-up runs, while the credit runs or after it does nothing; a
    // failed credit is reported and the button takes taps again. A reward paid before (the chapter was left
    // between the credit and its end) is not paid again, and the chapter ends.
    void GetReward();

    // "12 мин", or "1 ч 2 мин" from an hour on (hours are not wrapped at a day); seconds are dropped.
    static std::string PlayTimeText(float seconds);
    // A tenth of the chapter's crystal spend, halves to the even neighbour.
    static std::string CashbackText(int spent);
    // The chapter's name in quotes, cropped; none when no season lists the chapter.
    static std::optional<std::string> ChapterNameText(const Book& book, int chapter);

private:
    void Fill();
    void FillStats(const Book& book, int chapter);
    engine::Task<> CreditLamp();
    engine::Task<> CreditReward(int crystals);

    Fields _fields;
    bool _filled = false;
};

} // namespace varmo
