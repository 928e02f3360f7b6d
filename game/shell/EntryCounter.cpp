/*
 * Adds one to the stored entry count on Awake until the count reaches its cap.
 */
#include "game/shell/EntryCounter.h"

#include "engine/core/GameObject.h"
#include "game/datasets/PlayerPrefsHandler.h"

namespace varmo {

EntryCounter& EntryCounter::Create(engine::GameObject& parent) {
    return engine::GameObject::Create("EntryCounter", &parent).AddComponent<EntryCounter>();
}

void EntryCounter::Awake() {
    platform::SettingsStore& settings = PlayerPrefsHandler::Store();
    const int entries = settings.GetInt(PlayerPrefsHandler::RATE_GAME_INT, 0);
    // With a cap of 4, a stored 3 becomes 4, while a stored 4 stays without another write.
    if (entries + 1 <= MostEntries) {
        settings.SetInt(PlayerPrefsHandler::RATE_GAME_INT, entries + 1);
    }
}

} // namespace varmo
