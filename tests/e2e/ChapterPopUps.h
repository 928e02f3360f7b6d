#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/PointerSimulation.h"
#include "game/story/NodeParser.h"
#include "game/story/popup/AchievementPopUp.h"
#include "game/story/popup/ItemGivingPopUp.h"
#include "game/story/popup/ItemShowPopUp.h"
#include "game/story/popup/KnowledgeShowPopUp.h"
#include "tests/e2e/LookEditorReader.h"

#include <string>

namespace varmo::e2e {

// Taps the main button of the chapter pop-up that is up (item giving: takes the item shown; item, knowledge
// and achievement: closes it; an ad break: goes on without the sponsors' video; the set-up and a look editor:
// one step through them), as a reader would. The name of the pop-up tapped; empty when none is up.
inline std::string TapShownPopUp() {
    ParseEntry& scene = NodeParser::sceneData;
    const auto tap = [](engine::GameObject* popUp, const char* button) {
        if (!popUp || !popUp->activeInHierarchy()) {
            return false;
        }
        engine::GameObject* target = popUp->Find(button);
        return target && target->activeInHierarchy() && engine::ui::Tap(*target);
    };
    if (scene.itemGivingErrorPopUp && tap(scene.itemGivingErrorPopUp.Get(), "Card/OkButton")) {
        return "ItemGivingErrorPopUp";
    }
    if (scene.itemGivingPopUp && tap(&scene.itemGivingPopUp->gameObject(), "Card/TakeButton")) {
        return "ItemGivingPopUp";
    }
    if (scene.itemShowPopUp && tap(&scene.itemShowPopUp->gameObject(), "Card/Button")) {
        return "ItemShowPopUp";
    }
    if (scene.knowledgeShowPopUp && tap(&scene.knowledgeShowPopUp->gameObject(), "Card/Button")) {
        return "KnowledgeShowPopUp";
    }
    if (scene.achievementPopUp && tap(&scene.achievementPopUp->gameObject(), "Card/Button")) {
        return "AchievementPopUp";
    }
    if (scene.sponsorsThanksPopUp && tap(scene.sponsorsThanksPopUp.Get(), "Panel/ThanksButton")) {
        return "SponsorsThanksPopUp";
    }
    return StepThroughLookEditor();
}

} // namespace varmo::e2e
