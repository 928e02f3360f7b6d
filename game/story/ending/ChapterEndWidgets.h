#pragma once

#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

namespace varmo {

class BannerAdUI;
struct ParseEntry;

// Builds the "Story" scene's chapter-end panel: the rating page, then the summary and reward page, with the
// templates of its stat rows. The panel starts hidden; the chapter-end node shows it.
class ChapterEndWidgets {
public:
    // Pictures from the chapter's decoded set; a missing one leaves its place empty.
    struct Art {
        std::shared_ptr<engine::Sprite> crystal;
        std::shared_ptr<engine::Sprite> lamp;
        std::shared_ptr<engine::Sprite> star;
    };

    // The pop-up that a doubling ad which did not finish opens, on the canvas above the panel.
    static constexpr const char* AdErrorPopUpName = "RewardAdErrorPopUp";

    // Sets chapterFinishedPanel and rewardText of the references. The reward page hides the banner when
    // the reward is collected or its doubling ad fails.
    static void Build(engine::GameObject& canvas, ParseEntry& references, Art art,
                      engine::Ref<BannerAdUI> banner);
};

} // namespace varmo
