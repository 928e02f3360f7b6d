/*
 * Switches the chapter interface and both rigs on or off as one, and turns authored float
 * positions into the whole units the camera calls take. A reference that is empty is passed over,
 * so a scene with only some of the three still works.
 */
#include "game/story/nodes/StageCast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/stage/NpcController.h"
#include "game/stage/PlayerController.h"
#include "game/story/ParseEntry.h"
#include "game/story/nodes/BaseNode.h"

#include <cmath>
#include <limits>
#include <string>

namespace varmo {

void SetStageCastActive(ParseEntry& scene, bool active) {
    if (engine::GameObject* ui = scene.gameUI.Get()) {
        ui->SetActive(active);
    }
    if (NpcController* npc = scene.npc.Get()) {
        npc->gameObject().SetActive(active);
    }
    if (PlayerController* player = scene.player.Get()) {
        player->gameObject().SetActive(active);
    }
}

int StagePosition(const BaseNode& node, float value) {
    const float cut = std::trunc(value);
    // Negated so that NaN, which fails both comparisons, also lands here. The upper test is strict
    // because the largest int rounds up to 2147483648 as a float, which no int holds.
    if (!(cut >= static_cast<float>(std::numeric_limits<int>::min()) &&
          cut < static_cast<float>(std::numeric_limits<int>::max()))) {
        engine::Log::Error(node.Describe() + ": position " + std::to_string(value) +
                           " is off the stage; using 0");
        return 0;
    }
    return static_cast<int>(cut);
}

} // namespace varmo
