#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/Text.h"
#include "game/story/NodeParser.h"
#include "game/story/ending/RewardText.h"
#include "tests/e2e/ProgramRun.h"

#include <optional>
#include <string>

namespace varmo::e2e {

// What a reader does at the chapter-end panel: five stars, continue, then the reward, doubled first by
// watching the video when doubleWithAd is set. Taps one step per call, so a reading loop can call it every
// frame; true while the panel is up.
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
            if (doubleWithAd) {
                engine::ui::Tap(*panel->Find("RewardPage/DoubleButton"));
                _watching = true;
            }
            return true;
        }
        if (_watching) {
            // The video's close control comes once it has run to its end.
            engine::GameObject* close =
                run.app.Scenes().PersistentScene().Find("AdPanel/Backdrop/CloseButton");
            if (close && close->activeInHierarchy() && engine::ui::Tap(*close)) {
                _watching = false;
            }
            return true;
        }
        engine::GameObject& collect = *panel->Find("RewardPage/RewardButton");
        if (doubleWithAd && !collect.GetComponent<engine::Button>()->interactable()) {
            if (!_keptCountUp) {
                run.KeepScreenshot("chapter_end_reward_counting.png");
                _keptCountUp = true;
            }
            return true;
        }
        if (doubleWithAd && !_keptDoubled) {
            run.KeepScreenshot("chapter_end_reward_doubled.png");
            _keptDoubled = true;
        }
        engine::ui::Tap(collect);
        return true;
    }

    bool doubleWithAd = false;
    // The reward the panel offered and the crystals the reader had when it was taken; none before.
    std::optional<int> reward;
    int crystalsBefore = 0;

private:
    bool _watching = false;
    bool _keptCountUp = false;
    bool _keptDoubled = false;
};

} // namespace varmo::e2e
