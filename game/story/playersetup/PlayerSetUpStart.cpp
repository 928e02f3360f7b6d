/*
 * Takes the reader from the greeting either to the name entry or straight to the look editor.
 * StartSetUp records which of the two it will be and shows the greeting. ToEnterName, run later
 * from the greeting's button, reads that record: it swaps the panels and stops, or it stores the
 * default name, resets the name in the scene data and hands over to the look editor.
 */
#include "game/story/playersetup/PlayerSetUpStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/GameObjectExtensions.h"
#include "game/story/NodeParser.h"
#include "game/story/playersetup/PlayerNameConfirmation.h"

#include <exception>
#include <utility>

namespace varmo {
PlayerSetUpStart::PlayerSetUpStart(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

void PlayerSetUpStart::StartSetUp(bool hide) {
    hideName = hide;
    gameObject().SetActive(true);
    GameObjectExtensions::SetActive(_fields._greetingsPanel, true);
    GameObjectExtensions::SetActive(_fields._entryNamePanel, false);
}

engine::Task<> PlayerSetUpStart::ToEnterName() {
    GameObjectExtensions::SetActive(_fields._greetingsPanel, false);
    if (!hideName) {
        GameObjectExtensions::SetActive(_fields._entryNamePanel, true);
        // With no stored language the fallback "Eng" keeps the notice hidden.
        const std::string language =
            PlayerPrefsHandler::Store().GetString(PlayerPrefsHandler::LANGUAGE_STR, "Eng");
        GameObjectExtensions::SetActive(_fields._entryNameRusNotification, language == "Rus");
        co_return;
    }
    if (engine::Button* next = _fields._nextButton.Get()) {
        // Disabled before the wait below, so that a second press cannot start another write while
        // this one is pending.
        next->SetInteractable(false);
    }
    NetworkManager& network = *NetworkManager::NM();
    auto write = network.SetDatabaseEntryAsync(network.GetBookName() + "playerName",
                                               PlayerNameConfirmation::DefaultName());
    try {
        co_await write;
    } catch (const std::exception& error) {
        // Reported by the user data service; the set-up goes on to the look editor.
        engine::Log::Error(std::string("varmo - player set-up: ") + error.what());
    }
    // Reached after a failed write too, because the handler above only logs the error.
    NodeParser::sceneData.ResetPlayerName();
    if (_fields._customization) {
        _fields._customization();
    } else {
        engine::Log::Warning("varmo - player set-up: the scene has no look editor to open");
    }
    // The look editor takes over; the panel's shade would cover it.
    gameObject().SetActive(false);
}

} // namespace varmo
