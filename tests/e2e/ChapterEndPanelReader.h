#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/Text.h"
#include "game/story/NodeParser.h"
#include "game/story/ending/RewardText.h"
#include "tests/e2e/ProgramRun.h"

#include <optional>
#include <string>

namespace varmo::e2e {

// What a reader does at the chapter-end panel: five stars, continue, then the reward. Taps one step per call,
// so a reading loop can call it every frame; true while the panel is up.
class ChapterEndPanelReader {
public:
    bool Step(ProgramRun& run) {
        engine::GameObject* panel = NodeParser::sceneData.chapterFinishedPanel.Get();
        if (!panel || !panel->activeInHierarchy()) {
            return false;
        }
        engine::GameObject* ratingPage = panel->Find("RatingPage");
        if (ratingPage && ratingPage->activeSelf()) {
            engine::ui::Tap(*ratingPage->Find("Stars/Star5"));
            engine::ui::Tap(*ratingPage->Find("ContinueButton"));
            return true;
        }
        if (!reward) {
            run.KeepScreenshot("chapter_end_reward.png");
            reward = NodeParser::sceneData.rewardText->Reward();
            std::optional<std::string> crystals;
            run.Manager().GetDatabaseEntry("crystal", crystals);
            crystalsBefore = std::stoi(crystals.value_or("0"));
        }
        engine::ui::Tap(*panel->Find("RewardPage/RewardButton"));
        return true;
    }

    // The reward the panel offered and the crystals the reader had when it was taken; none before.
    std::optional<int> reward;
    int crystalsBefore = 0;
};

} // namespace varmo::e2e
