/*
 * Reads the setting at each call, so a changed value applies without a restart.
 */
#include "game/backend/AdBonus.h"

#include "game/datasets/PlayerPrefsHandler.h"

namespace varmo {

int AdBonus::Crystals() {
    const int stored = PlayerPrefsHandler::Store().GetInt(Setting, DefaultCrystals);
    return stored > 0 ? stored : DefaultCrystals;
}

} // namespace varmo
